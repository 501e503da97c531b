#!/usr/bin/env bash
# The Debian packages as a deposit's technician gets them: built by cpack from this build
# folder, unpacked with dpkg -x into a scratch root and run from there, away from the build
# and source folders.
#   package_test.sh build    SCRATCH BUILD_DIR SOURCE_DIR VERSION   cpack into SCRATCH/out
#   package_test.sh contents SCRATCH BUILD_DIR SOURCE_DIR VERSION   what each package holds
#   package_test.sh check    SCRATCH BUILD_DIR SOURCE_DIR VERSION   the unpacked zarpelctl on SQLite
#   package_test.sh sandbox  SCRATCH BUILD_DIR SOURCE_DIR VERSION   the unpacked sandbox serving it
set -euo pipefail
mode=$1 scratch=$2 build=$3 source=$4 version=$5

arch=$(dpkg --print-architecture)
main_deb=$scratch/out/zarpel_${version}-1_$arch.deb
sandbox_deb=$scratch/out/zarpel-sandbox_${version}-1_$arch.deb
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# expect_contains TEXT NEEDLE WHAT
expect_contains() {
  if ! grep -qF -- "$2" <<<"$1"; then fail "$3: no \"$2\" in:"$'\n'"$1"; fi
}
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
  fi
  echo "ok"
}

# The files of a package, one path a line without the leading "./" (directories end in "/").
listing() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./||'; }

# A scratch root with one package unpacked, and a private home, settings and ODBC lists,
# so nothing of the account running the test is read or written.
prepare_root() {  # NAME DEB...
  work=$scratch/$1
  shift
  rm -rf "$work"
  mkdir -p "$work/root" "$work/home" "$work/odbc"
  for deb in "$@"; do dpkg -x "$deb" "$work/root"; done
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
  export XDG_CACHE_HOME=$work/home/.cache XDG_STATE_HOME=$work/home/.local/state
  export ODBCSYSINI=$work/odbc ODBCINI=$work/odbc/user.ini
  printf '[SQLite3]\nDriver=libsqlite3odbc.so\n' >"$ODBCSYSINI/odbcinst.ini"
  : >"$ODBCSYSINI/odbc.ini"
  : >"$ODBCINI"
  unset LD_LIBRARY_PATH QT_PLUGIN_PATH DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
  cd "$work"
}

# The gate, deposit and customs exchange databases made with the packaged schemas and
# loader, listed as the workstation's three user data sources.
make_databases() {
  local share=$work/root/usr/share/zarpel
  "$share/load_sql.sh" sqlite "$work/zarpel.db" "$share/sql/gate_schema.sql" "$share/sql/gate_reference.sql"
  "$share/load_sql.sh" sqlite "$work/ze1920.db" "$share/sql/deposit_schema.sql" "$share/sql/deposit_reference.sql"
  "$share/load_sql.sh" sqlite "$work/ws.db" "$share/sql/ws_schema.sql"
  local dsn
  for dsn in zarpel:zarpel.db ze1920:ze1920.db WS:ws.db; do
    printf '[%s]\nDriver=SQLite3\nDatabase=%s\nTimeout=30000\n\n' "${dsn%%:*}" "$work/${dsn#*:}" >>"$ODBCINI"
  done
}

# run OUT_VAR COMMAND...: the command's output (stdout and stderr) and its exit code in $rc.
run() {
  local -n run_output=$1
  shift
  set +e
  run_output=$("$@" 2>&1)
  rc=$?
  set -e
}

case "$mode" in
build)
  rm -rf "$scratch"
  mkdir -p "$scratch/out"
  cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; exit 1; }
  for deb in "$main_deb" "$sandbox_deb"; do
    [ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$scratch/out")"
  done
  finish
  ;;

contents)
  main=$(listing "$main_deb")
  sandbox=$(listing "$sandbox_deb")
  for f in usr/bin/zarpel usr/bin/zarpelctl \
    usr/share/applications/zarpel.desktop usr/share/icons/hicolor/scalable/apps/zarpel.svg \
    usr/share/man/man1/zarpel.1.gz usr/share/man/man1/zarpelctl.1.gz \
    usr/share/zarpel/load_sql.sh usr/share/zarpel/deposito_pg.sh usr/share/zarpel/demo_puesto.sh \
    usr/share/zarpel/voucher/voucherzarpel.rtf usr/share/bash-completion/completions/zarpelctl \
    usr/share/doc/zarpel/copyright usr/share/doc/zarpel/changelog.Debian.gz; do
    grep -qx "$f" <<<"$main" || fail "zarpel lacks $f"
  done
  for f in usr/share/man/man1/zarpel-sandbox.1.gz usr/share/doc/zarpel-sandbox/copyright \
    usr/share/doc/zarpel-sandbox/changelog.Debian.gz; do
    grep -qx "$f" <<<"$sandbox" || fail "zarpel-sandbox lacks $f"
  done
  # lintian, as Debian checks a package: no error (tags E:). Warnings and notes are shown.
  if command -v lintian >/dev/null; then
    for deb in "$main_deb" "$sandbox_deb"; do
      set +e
      tags=$(lintian --no-tag-display-limit "$deb" 2>&1)
      set -e
      errors=$(grep -E '^E: ' <<<"$tags" || true)
      [ -z "$errors" ] || fail "lintian errors in $(basename "$deb"):"$'\n'"$errors"
      [ -n "$tags" ] && echo "lintian $(basename "$deb"):"$'\n'"$tags"
    done
  else
    fail "lintian is not installed (scripts/install.sh installs it)"
  fi
  # Every schema and rows file of sql/, and every fixture of the sandbox, is packaged.
  for f in "$source"/sql/*.sql; do
    grep -qx "usr/share/zarpel/sql/$(basename "$f")" <<<"$main" || fail "zarpel lacks sql/$(basename "$f")"
  done
  while IFS= read -r f; do
    grep -qx "usr/share/zarpel-sandbox/fixtures/$f" <<<"$sandbox" || fail "zarpel-sandbox lacks fixture $f"
  done < <(cd "$source/tools/sandbox/fixtures" && find . -type f | sed 's|^\./||')
  grep -qx usr/share/zarpel-sandbox/make_demo_cert.sh <<<"$sandbox" || fail "zarpel-sandbox lacks make_demo_cert.sh"

  # Programs only where they belong; no libraries, headers, tests or benchmarks.
  [ "$(grep '^usr/bin/.' <<<"$main" | sort | tr '\n' ' ')" = "usr/bin/zarpel usr/bin/zarpelctl " ] ||
    fail "zarpel's programs: $(grep '^usr/bin/.' <<<"$main" | tr '\n' ' ')"
  [ "$(grep '^usr/bin/.' <<<"$sandbox" | tr '\n' ' ')" = "usr/bin/zarpel-sandbox " ] ||
    fail "zarpel-sandbox's programs: $(grep '^usr/bin/.' <<<"$sandbox" | tr '\n' ' ')"
  # The only libraries are the program's modules (the camera's reading, the HTTP client,
  # the video camera), which the programs load at their first use.
  stray=$(printf '%s\n%s\n' "$main" "$sandbox" |
    grep -vx 'usr/lib/\(zarpel/\(libzarpel_\(lectura\|http\|video\)\.so\)\?\)\?' |
    grep -E '\.(a|so[.0-9]*|h|cmake)$|_tests?$|bench|fuzz|^usr/(lib|include)/|^usr/local/' || true)
  for modulo in lectura http video; do
    grep -qx "usr/lib/zarpel/libzarpel_$modulo.so" <<<"$main" || fail "zarpel lacks its module libzarpel_$modulo.so"
  done
  [ -z "$stray" ] || fail "files that do not belong in a package: $stray"
  # dpkg refuses to install two packages that ship the same file.
  shared=$(comm -12 <(grep -v '/$' <<<"$main" | sort) <(grep -v '/$' <<<"$sandbox" | sort))
  [ -z "$shared" ] || fail "both packages ship: $shared"

  # The control data: the libraries' packages from dpkg-shlibdeps, and what it cannot see.
  depends=$(dpkg-deb -f "$main_deb" Depends)
  for d in odbcinst libsqliteodbc qt6-translations-l10n tesseract-ocr-eng 'libtesseract[0-9]+' \
    'libqt6widgets6[a-z]*' 'libqt6multimedia6[a-z]*' 'libodbc[0-9]' 'libcurl[0-9]+' gstreamer1.0-plugins-good \
    gstreamer1.0-plugins-base; do
    grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "zarpel does not depend on $d: $depends"
  done
  grep -qE '(^|, )xmlsec1( |,|$)' <<<"$depends" && fail "zarpel depends on the xmlsec1 command: $depends"
  sandbox_depends=$(dpkg-deb -f "$sandbox_deb" Depends)
  for d in xmlsec1 openssl 'libqt6core6[a-z]*'; do
    grep -qE "(^|, )$d( |,|$)" <<<"$sandbox_depends" || fail "zarpel-sandbox does not depend on $d: $sandbox_depends"
  done
  for deb in "$main_deb" "$sandbox_deb"; do
    description=$(dpkg-deb -f "$deb" Description)
    summary=$(head -n 1 <<<"$description")
    [ "${#summary}" -lt 80 ] && ! grep -qi cmake <<<"$summary" && [ "$(wc -l <<<"$description")" -gt 2 ] ||
      fail "$deb: description $description"
    [ "$(dpkg-deb -f "$deb" Maintainer)" = "Velmora <soporte@velmora.example>" ] || fail "$deb: maintainer"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "$deb: version $(dpkg-deb -f "$deb" Version)"
  done

  prepare_root contents "$main_deb" "$sandbox_deb"
  root=$work/root
  # Stripped, and not looking for libraries in the build folder.
  for exe in zarpel zarpelctl zarpel-sandbox; do
    readelf -S "$root/usr/bin/$exe" | grep -q '\.debug_info' && fail "$exe is not stripped"
    readelf -d "$root/usr/bin/$exe" | grep -E 'RPATH|RUNPATH' && fail "$exe has a library path of its own"
  done
  desktop=$root/usr/share/applications/zarpel.desktop
  run out desktop-file-validate "$desktop"
  [ "$rc" -eq 0 ] && [ -z "$out" ] || fail "desktop entry: $out"
  for line in Exec=zarpel Icon=zarpel Type=Application; do grep -qx "$line" "$desktop" || fail "desktop entry lacks $line"; done
  grep -qE '^Categories=(.*;)?Office;' "$desktop" || fail "desktop entry not in Office"
  python3 -c 'import sys, xml.dom.minidom; sys.exit(xml.dom.minidom.parse(sys.argv[1]).documentElement.tagName != "svg")' \
    "$root/usr/share/icons/hicolor/scalable/apps/zarpel.svg" || fail "the icon is not a well-formed SVG"

  # The man pages format cleanly, and zarpelctl's page has every command the program lists.
  for page in zarpel zarpelctl zarpel-sandbox; do
    run out sh -c "zcat '$root/usr/share/man/man1/$page.1.gz' | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z"
    [ "$rc" -eq 0 ] && [ -z "$out" ] || fail "man page $page: $out"
  done
  run usage "$root/usr/bin/zarpelctl"
  [ "$rc" -eq 2 ] || fail "zarpelctl without a command exits $rc"
  commands=$(sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' <<<"$usage")
  [ -n "$commands" ] || fail "no commands in zarpelctl's usage: $usage"
  # The page's commands: the first word of each tag (the line after .TP) under COMANDOS.
  described=$(zcat "$root/usr/share/man/man1/zarpelctl.1.gz" |
    awk '/^\.SH / {section = $2} section == "COMANDOS" && previous == ".TP" && /^\.BR? [a-z]/ {print $2} {previous = $0}' |
    sort -u)
  [ "$(sort -u <<<"$commands")" = "$described" ] ||
    fail "zarpelctl(1) describes: $(echo $described); the program has: $(echo $commands)"

  # The three programs answer --help on standard output with exit 0, and --version,
  # without a display.
  for program in zarpel zarpelctl zarpel-sandbox; do
    out=$("$root/usr/bin/$program" --version 2>/dev/null) || fail "$program --version exits $?"
    [ "$out" = "$program $version" ] || fail "$program --version: $out"
    set +e
    out=$("$root/usr/bin/$program" --help 2>/dev/null)
    rc=$?
    set -e
    [ "$rc" -eq 0 ] || fail "$program --help exits $rc"
    grep -qiE 'uso|usage' <<<"$out" || fail "$program --help says nothing on standard output: $out"
  done
  # The completion offers zarpelctl's commands.
  out=$(bash -c "source '$root/usr/share/bash-completion/completions/zarpelctl'; COMP_WORDS=(zarpelctl ce); COMP_CWORD=1; _zarpelctl; echo \"\${COMPREPLY[*]}\"")
  [ "$out" = "certs" ] || fail "completion of 'zarpelctl ce': $out"
  finish
  ;;

check)
  prepare_root check "$main_deb"
  ctl=$work/root/usr/bin/zarpelctl
  make_databases
  run out "$ctl" check
  grep -qE '^ok +zarpel +abierta motor=SQLITE' <<<"$out" || fail "gate database: $out"
  # A fresh deposit database has had no schema update yet ("ninguna"); "?" is a wrong database.
  grep -qE '^ok +ze1920 +abierta motor=SQLITE, .*actualizacion=([0-9]+|ninguna)( |$)' <<<"$out" || fail "deposit database: $out"
  grep -qE '^ok +WS +abierta motor=SQLITE' <<<"$out" || fail "exchange database: $out"
  # Databases alone are not a workstation: no company, no voucher folder.
  [ "$rc" -ne 0 ] || fail "zarpelctl check passes a workstation without company: $out"
  grep -qE '^error +empresa +faltan el RUT de la empresa y el codigo del deposito' <<<"$out" || fail "the missing company is not named: $out"
  grep -qE '^error +voucher +no hay carpeta de voucher' <<<"$out" || fail "the missing voucher folder is not named: $out"

  # A data source that does not open fails the check and is named.
  sed -i "s|^Database=$work/ws.db|Database=$work/missing/ws.db|" "$ODBCINI"
  run out "$ctl" check
  [ "$rc" -ne 0 ] || fail "zarpelctl check passes with WS unopenable: $out"
  grep -qE '^error +WS +FALLA .*unable to open|^error +WS +FALLA .*no se puede abrir el archivo' <<<"$out" || fail "the failing data source is not named: $out"
  grep -qE '^ok +zarpel +abierta' <<<"$out" || fail "the gate database no longer opens: $out"

  # Settings go to the private home only; the packaged voucher template is whole.
  run out "$ctl" setting set DBUSER porteria
  [ "$rc" -eq 0 ] || fail "setting set: $out"
  out=$("$ctl" setting get DBUSER 2>/dev/null)
  [ "$out" = porteria ] || fail "setting get DBUSER: $out"
  [ -s "$XDG_CONFIG_HOME/Velmora/registry.reg" ] || fail "no settings file in the private home"
  run out "$ctl" voucher --check "$work/root/usr/share/zarpel/voucher/voucherzarpel.rtf"
  [ "$rc" -eq 0 ] || fail "voucher --check on the packaged template exits $rc: $out"
  expect_contains "$out" "Todos los tags estan enteros" "voucher --check"
  finish
  ;;

sandbox)
  # Both packages, as a demo gate has them: the packaged sandbox serves the packaged DUAs
  # to the packaged zarpelctl.
  # zarpelctl demo makes the demo workstation, as scripts/run.sh does beside the sources.
  prepare_root sandbox "$main_deb" "$sandbox_deb"
  root=$work/root
  ctl=$root/usr/bin/zarpelctl
  run out "$ctl" demo
  [ "$rc" -eq 0 ] || { fail "zarpelctl demo exits $rc: $out"; finish; }
  expect_contains "$out" "Puesto de demostracion listo" "zarpelctl demo"
  demo=$XDG_DATA_HOME/Velmora/demo
  for dsn in zarpel ze1920 WS; do grep -q "^\[$dsn\]" "$ODBCINI" || fail "zarpelctl demo made no data source $dsn"; done
  "$root/usr/bin/zarpel-sandbox" --port 0 --trusted-ca "$demo/demo-ca.pem" \
    --dua-dir "$root/usr/share/zarpel-sandbox/fixtures/dua" >"$work/sandbox.log" 2>&1 &
  sandbox_pid=$!
  trap 'kill "$sandbox_pid" 2>/dev/null || true' EXIT
  url=
  for _ in $(seq 100); do
    url=$(sed -n 's/^zarpel-sandbox listening on \(http:[^ ]*\)$/\1/p' "$work/sandbox.log")
    [ -n "$url" ] && break
    kill -0 "$sandbox_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$url" ] || { fail "the sandbox did not start: $(cat "$work/sandbox.log")"; finish; }
  "$ctl" setting set RELAYHOST "$url"
  run out "$ctl" check
  [ "$rc" -eq 0 ] || fail "zarpelctl check on the demo workstation exits $rc: $out"
  grep -qE '^aviso +empresa +RUT 210000000012, deposito 1920: son los de la demostracion' <<<"$out" || fail "demo company: $out"
  grep -qE '^ok +certificado +Empresa Demo SA' <<<"$out" || fail "demo certificate: $out"
  grep -qE '^ok +relay +' <<<"$out" || fail "relay: $out"
  # A second run keeps what is there.
  run out "$ctl" demo
  [ "$rc" -eq 0 ] || fail "zarpelctl demo again exits $rc: $out"
  expect_contains "$out" "El origen de datos zarpel ya existe" "zarpelctl demo again"
  run out "$ctl" dua 100234 2024
  [ "$rc" -eq 0 ] || fail "zarpelctl dua 100234 2024 exits $rc"
  expect_contains "$out" "DUA 100234/2024 guardado como documento 1" "dua 100234"
  expect_contains "$out" "Importadora del Este SA" "dua 100234"
  run out "$ctl" dua 100240 2024
  [ "$rc" -eq 1 ] || fail "zarpelctl dua 100240 2024 exits $rc"
  expect_contains "$out" "El Dua esta asignado a otro deposito" "dua 100240"
  stored=$(sqlite3 "$demo/zarpel.db" "select numero || '/' || ano from documentos")
  [ "$stored" = "100234/2024" ] || fail "documents stored: $stored"
  finish
  ;;

*)
  echo "unknown mode $mode" >&2
  exit 2
  ;;
esac
