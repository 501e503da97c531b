#!/usr/bin/env bash
# The demo workstation's first run on an account that has nothing yet, and the run after
# it: scripts/run.sh must end with the window up on its databases and the sandbox serving
# the demo DUAs, and a second run must keep what the user changed in between.
#   first_run_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
top=$1
build=$2
bin=$build/bin

scratch=$(mktemp -d /tmp/zarpel-first-run.XXXXXX)
workstation=""
cleanup() {
  [ -n "$workstation" ] && kill "$workstation" 2>/dev/null || true
  sleep 0.5
  [ -f "$demo/sandbox.pid" ] && kill "$(cat "$demo/sandbox.pid")" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A fresh account: its own home, no data sources, no settings.
export HOME=$scratch/home
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR ODBCINI ODBCSYSINI
export ZARPEL_BUILD_DIR=$build QT_QPA_PLATFORM=offscreen
export ZARPEL_SANDBOX_PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
demo=$HOME/.local/share/Velmora/demo
export ODBCINI=$HOME/.odbc.ini

fail() { echo "FALLO: $*" >&2; exit 1; }

# Starts run.sh and waits until the workstation has opened its databases: the schema
# updates, which only the workstation's start runs, are then done.
start_workstation() {  # log
  "$top/scripts/run.sh" > "$1" 2>&1 &
  workstation=$!
  for _ in $(seq 120); do
    kill -0 "$workstation" 2>/dev/null || { cat "$1" >&2; fail "run.sh ended"; }
    # The check exits non-zero while a service is unreachable; only its deposit line counts here.
    out=$("$bin/zarpelctl" check 2>/dev/null || true)
    if grep -q "^ok  *ze1920 .*actualizacion=[0-9]*$" <<<"$out"; then return 0; fi
    sleep 0.5
  done
  cat "$1" >&2
  fail "the workstation did not open its databases within a minute"
}
stop_workstation() {
  kill "$workstation"
  wait "$workstation" 2>/dev/null || true
  workstation=""
  # The watcher stops the sandbox once the workstation has gone.
  for _ in $(seq 40); do [ -f "$demo/sandbox.pid" ] || return 0; sleep 0.25; done
}

# Without a display the program says so in one line, and how to run it without one.
no_display=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/zarpel" 2>&1 >/dev/null) && fail "zarpel ran without a display"
[ "$(printf '%s\n' "$no_display" | wc -l)" = 1 ] && [[ $no_display == *"no hay pantalla"*"xvfb-run"* ]] \
  || fail "no one clear line without a display: $no_display"

# First run.
start_workstation "$scratch/run1.log"
grep -q "actualizacion=ninguna de .*las pendientes corren al iniciar zarpel" "$scratch/run1.log" \
  || fail "the check before the first start does not say the updates are pending"
# A fresh account has no runtime folder; Qt's warning about it reads like an error.
! grep -q "XDG_RUNTIME_DIR" "$scratch/run1.log" || { cat "$scratch/run1.log" >&2; fail "Qt warns about the runtime folder"; }
for dsn in zarpel ze1920 WS; do grep -q "^\[$dsn\]" "$ODBCINI" || fail "no data source $dsn"; done
[ "$(sqlite3 "$demo/zarpel.db" "select count(*) from camiones")" = 10 ] || fail "demo trucks missing"
# Ready to search a demo DUA: the sandbox answers it and the gate stores it.
"$bin/zarpelctl" dua 100234 2024 | grep -q "DUA 100234/2024 guardado" || fail "the demo DUA was not stored"
stop_workstation

# What the user changes between runs stays as they left it.
"$bin/zarpelctl" setting set RELAYHOST "http://relay.deposito.example"
echo "{\\rtf1 plantilla del deposito\\par}" > "$demo/voucher/voucherzarpel.rtf"
sqlite3 "$demo/zarpel.db" "insert into transportistas (id, nombre, activo) values (9, 'Propio', 1)"
sed -i 's/^Timeout=30000$/Timeout=45000/' "$ODBCINI"
certs_before=$(ls -l "$HOME/.local/share/Velmora/certs/MY")

start_workstation "$scratch/run2.log"
stop_workstation
"$bin/zarpelctl" setting get RELAYHOST | grep -q "http://relay.deposito.example" || fail "the relay setting was overwritten"
grep -q "plantilla del deposito" "$demo/voucher/voucherzarpel.rtf" || fail "the template was overwritten"
[ "$(sqlite3 "$demo/zarpel.db" "select nombre from transportistas where id=9")" = Propio ] || fail "the gate database was made again"
[ "$(grep -c '^Timeout=45000$' "$ODBCINI")" = 3 ] || fail "the data sources were rewritten"
[ "$(ls -l "$HOME/.local/share/Velmora/certs/MY")" = "$certs_before" ] || fail "the certificate store changed"
echo "first run and second run: ok"
