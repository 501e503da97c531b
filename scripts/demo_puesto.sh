#!/usr/bin/env bash
# The demo workstation for an installed zarpel, as scripts/run.sh makes it beside the sources:
# SQLite gate, deposit and exchange databases with the demo's company and master data, their
# user data sources, a demo company certificate and the voucher folder; nothing the user
# already has is overwritten. zarpelctl demo runs it:
#   demo_puesto.sh ZARPELCTL [CARPETA_SANDBOX [CARPETA_DUA]]
# CARPETA_SANDBOX is where zarpel-sandbox keeps make_demo_cert.sh, CARPETA_DUA its demo DUAs.
set -euo pipefail
[ $# -ge 1 ] || { echo "uso: $0 ZARPELCTL [CARPETA_SANDBOX]" >&2; exit 2; }
ctl=$1
sandbox_share=${2:-/usr/share/zarpel-sandbox}
dua_dir=${3:-$sandbox_share/fixtures/dua}
here=$(cd "$(dirname "$0")" && pwd)
# Installed (/usr/share/zarpel: sql/, voucher/, load_sql.sh) or beside the sources.
if [ -d "$here/sql" ]; then sql=$here/sql; voucher_rtf=$here/voucher/voucherzarpel.rtf
else sql=$here/../sql; voucher_rtf=$here/../assets/voucher/voucherzarpel.rtf; fi
loader=$here/load_sql.sh

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
demo=$data_home/Velmora/demo
mkdir -p "$demo"
command -v sqlite3 >/dev/null || { echo "Falta sqlite3: sudo apt install sqlite3" >&2; exit 1; }

create_db() {  # file scripts...
  local file=$1; shift
  [ -f "$file" ] && return 0
  rm -f "$file.tmp"
  "$loader" sqlite "$file.tmp" "$@"
  mv "$file.tmp" "$file"
  echo "Creada la base $file"
}
create_db "$demo/zarpel.db" "$sql/gate_schema.sql" "$sql/gate_reference.sql" "$sql/gate_demo_empresa.sql" "$sql/gate_demo.sql"
create_db "$demo/ze1920.db" "$sql/deposit_schema.sql" "$sql/deposit_reference.sql"
create_db "$demo/ws.db" "$sql/ws_schema.sql"

export ODBCINI=${ODBCINI:-$HOME/.odbc.ini}
add_dsn() {  # name file
  if odbcinst -q -s -n "$1" >/dev/null 2>&1; then echo "El origen de datos $1 ya existe: se deja como esta"; return 0; fi
  printf '[%s]\nDriver=SQLite3\nDatabase=%s\nTimeout=30000\n' "$1" "$2" > "$demo/$1.dsn"
  odbcinst -i -s -h -f "$demo/$1.dsn"
  echo "Creado el origen de datos $1 en $ODBCINI"
}
add_dsn zarpel "$demo/zarpel.db"
add_dsn ze1920 "$demo/ze1920.db"
add_dsn WS "$demo/ws.db"

mkdir -p "$demo/voucher"
[ -f "$demo/voucher/voucherzarpel.rtf" ] || cp "$voucher_rtf" "$demo/voucher/"
"$ctl" ini default DIRECTORIO VOUCHER "$demo/voucher"
for tab in INGRESOS OPERACIONES MOVIMIENTOS ADMINISTRACION; do "$ctl" setting default "$tab" 1 --entero; done
port=${ZARPEL_SANDBOX_PORT:-8642}
"$ctl" setting default RELAYHOST "http://127.0.0.1:$port"
"$ctl" setting default WEBHOST "http://127.0.0.1:$port"

if [ -x "$sandbox_share/make_demo_cert.sh" ]; then
  "$sandbox_share/make_demo_cert.sh" "$data_home/Velmora/certs/MY" "$demo/demo-ca.pem" >/dev/null
  "$ctl" setting default CERT210000000012 "Empresa Demo SA"
  cat <<MSG
Puesto de demostracion listo. Inicie los servicios de prueba y luego el programa:
  zarpel-sandbox --port $port --trusted-ca $demo/demo-ca.pem --dua-dir $dua_dir &
  zarpel
DUA de demostracion: 100234, 100235 y 100236 de 2024.
MSG
else
  echo "Bases y origenes de datos listos. Para el certificado y los servicios de demostracion" \
       "instale zarpel-sandbox y repita: zarpelctl demo"
fi
