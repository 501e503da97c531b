#!/usr/bin/env bash
# Runs the workstation on the embedded default: SQLite gate and deposit databases,
# the sandbox services on 127.0.0.1 and a demo company certificate.
# Everything is created on first use; nothing the user already has is overwritten.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install.sh"
"$top/scripts/build.sh"
bin=${ZARPEL_BUILD_DIR:-$top/build}/bin

# An account without a login session (ssh, a container) has no runtime folder, and Qt
# would warn at every start of zarpelctl and zarpel. They get the private folder Qt
# itself falls back to, made as Qt wants it (the user's own, mode 0700), or a new one
# when that name is taken.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=${TMPDIR:-/tmp}/runtime-$(id -un)
  mkdir -p -m 0700 "$runtime" 2>/dev/null || true
  if [ ! -O "$runtime" ] || [ "$(stat -c %a "$runtime")" != 700 ]; then
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/runtime-$(id -un).XXXXXX")
  fi
  export XDG_RUNTIME_DIR=$runtime
fi

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
demo="$data_home/Velmora/demo"
mkdir -p "$demo"

create_db() {  # file schema rows...
  local file=$1; shift
  [ -f "$file" ] && return 0
  rm -f "$file.tmp"  # left by a run that was interrupted
  "$top/scripts/load_sql.sh" sqlite "$file.tmp" "$@"
  mv "$file.tmp" "$file"
  echo "Creada la base $file"
}
create_db "$demo/zarpel.db" "$top/sql/gate_schema.sql" "$top/sql/gate_reference.sql" "$top/sql/gate_demo_empresa.sql" \
  "$top/sql/gate_demo.sql"
create_db "$demo/ze1920.db" "$top/sql/deposit_schema.sql" "$top/sql/deposit_reference.sql"
create_db "$demo/ws.db" "$top/sql/ws_schema.sql"

# The driver manager finds the user's list through ODBCINI, else the account's home folder.
export ODBCINI=${ODBCINI:-$HOME/.odbc.ini}
add_dsn() {  # name file
  if odbcinst -q -s -n "$1" >/dev/null 2>&1; then return 0; fi
  # Write-ahead log, synced at each commit: one disk sync per commit (the file must stay
  # on a local disk: the log does not work on a network share).
  printf '[%s]\nDriver=SQLite3\nDatabase=%s\nTimeout=30000\nJournalMode=WAL\nSyncPragma=FULL\n' "$1" "$2" > "$demo/$1.dsn"
  odbcinst -i -s -h -f "$demo/$1.dsn"
  echo "Creado el origen de datos $1 en ~/.odbc.ini"
}
add_dsn zarpel "$demo/zarpel.db"
add_dsn ze1920 "$demo/ze1920.db"
add_dsn WS "$demo/ws.db"

# A demo company certificate for signing, issued by a demo authority the sandbox trusts.
"$top/scripts/make_demo_cert.sh" "$data_home/Velmora/certs/MY" "$demo/demo-ca.pem" >/dev/null
"$bin/zarpelctl" setting default CERT210000000012 "Empresa Demo SA"

# The voucher folder with the demo template; a template already there is the deposit's own.
mkdir -p "$demo/voucher"
[ -f "$demo/voucher/voucherzarpel.rtf" ] || cp "$top/assets/voucher/voucherzarpel.rtf" "$demo/voucher/"
"$bin/zarpelctl" ini default DIRECTORIO VOUCHER "$demo/voucher"

# The sandbox stands in for the maker's DUA service, customs relay and data service.
port=${ZARPEL_SANDBOX_PORT:-8642}
"$bin/zarpelctl" setting default RELAYHOST "http://127.0.0.1:$port"
"$bin/zarpelctl" setting default WEBHOST "http://127.0.0.1:$port"
if [ -x "$top/scripts/demo_extras.sh" ]; then
  "$top/scripts/demo_extras.sh" "$demo" "$bin" "$port"
fi

# The demo workstation shows the four tabs; a workstation's own choice is kept.
for tab in INGRESOS OPERACIONES MOVIMIENTOS ADMINISTRACION; do
  "$bin/zarpelctl" setting default "$tab" 1 --entero
done

"$bin/zarpelctl" check || true
exec "$bin/zarpel" "$@"
