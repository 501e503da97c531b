#!/usr/bin/env bash
# The deposit's PostgreSQL server made ready for the gate workstations: the role they log in
# as, the gate's, the deposit's and the customs exchange client's databases owned by it, their
# schemas and reference rows; then the lines to add to the server's configuration so that the
# workstations of the deposit's network reach it.
#   deposito_pg.sh [-r ROL] [-b ZARPEL ZE1920 WS] [-n RED] [--sin-deposito]
# Run it on the server as its administrator (sudo -u postgres deposito_pg.sh, or with PGHOST,
# PGPORT, PGUSER and PGPASSWORD of an administrator). The role's password is asked on the
# terminal, twice; without a terminal it is the first line of standard input. It never goes on
# a command line. --sin-deposito leaves out the deposit's tables: the deposit's stock system
# normally owns that database and has them already.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# Beside the sources (scripts/ and sql/) or as the package installs it (/usr/share/zarpel).
if [ -d "$here/../sql" ] && [ -f "$here/load_sql.sh" ]; then sql=$here/../sql; loader=$here/load_sql.sh
else sql=$here/sql; loader=$here/load_sql.sh; fi

rol=sysdba
bases=(zarpel ze1920 ws)
red=192.168.0.0/24
con_deposito=1
usage() { echo "uso: $0 [-r ROL] [-b ZARPEL ZE1920 WS] [-n RED] [--sin-deposito]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    -r) [ $# -ge 2 ] || usage; rol=$2; shift 2 ;;
    -b) [ $# -ge 4 ] || usage; bases=("$2" "$3" "$4"); shift 4 ;;
    -n) [ $# -ge 2 ] || usage; red=$2; shift 2 ;;
    --sin-deposito) con_deposito=0; shift ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) usage ;;
  esac
done
# Names go into SQL and commands: only plain identifiers.
for nombre in "$rol" "${bases[@]}"; do
  [[ $nombre =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || { echo "Nombre no admitido: '$nombre' (minusculas, cifras y _)" >&2; exit 2; }
done
[[ $red =~ ^[0-9a-fA-F:.]+/[0-9]{1,3}$ ]] || { echo "Red no admitida: '$red' (por ejemplo 192.168.0.0/24)" >&2; exit 2; }
command -v psql >/dev/null || { echo "Falta psql: sudo apt install postgresql-client" >&2; exit 1; }

lee_clave() {
  local clave otra
  if [ -t 0 ]; then
    read -r -s -p "Contrasena del rol $rol: " clave; echo >&2
    read -r -s -p "Repitala: " otra; echo >&2
    [ "$clave" = "$otra" ] || { echo "Las contrasenas no coinciden" >&2; exit 1; }
  else
    IFS= read -r clave || true
  fi
  [ -n "$clave" ] || { echo "La contrasena del rol no puede ser vacia" >&2; exit 1; }
  printf '%s' "$clave"
}
clave=$(lee_clave)

admin() { psql -v ON_ERROR_STOP=1 -q -X -d postgres "$@"; }

# The password reaches the server as a psql variable, quoted by psql itself.
if [ "$(admin -tA -c "SELECT 1 FROM pg_roles WHERE rolname = '$rol'")" = 1 ]; then
  echo "El rol $rol ya existe: se le pone la contrasena dada"
  printf 'ALTER ROLE %s LOGIN PASSWORD :'"'"'clave'"'"';\n' "$rol" | admin -v clave="$clave"
else
  printf 'CREATE ROLE %s LOGIN PASSWORD :'"'"'clave'"'"';\n' "$rol" | admin -v clave="$clave"
  echo "Creado el rol $rol"
fi
for base in "${bases[@]}"; do
  if [ "$(admin -tA -c "SELECT 1 FROM pg_database WHERE datname = '$base'")" = 1 ]; then
    echo "La base $base ya existe: no se vuelve a cargar" >&2
    exit 1
  fi
  admin -c "CREATE DATABASE $base OWNER $rol"
  echo "Creada la base $base"
done

# Loaded as the role, so that it owns the tables it writes.
host=${PGHOST:-localhost}
carga() {  # base scripts...
  local base=$1; shift
  PGPASSWORD=$clave "$loader" postgres "-h $host -p ${PGPORT:-5432} -U $rol -d $base" "$@"
  echo "Cargada la base $base"
}
carga "${bases[0]}" "$sql/gate_schema.sql" "$sql/gate_reference.sql"
if [ "$con_deposito" = 1 ]; then carga "${bases[1]}" "$sql/deposit_schema.sql" "$sql/deposit_reference.sql"; fi
carga "${bases[2]}" "$sql/ws_schema.sql"

# The gate's audit trail belongs to the administrator: the workstations' role appends rows
# and reads them, and can neither change nor remove one (zarpelctl auditoria verificar
# finds what was changed anyway). The workstations find the table made and use it.
admin -d "${bases[0]}" <<SQL
CREATE TABLE auditoria (numero integer primary key, fecha varchar(24), host varchar(64),
  usuario varchar(64), programa varchar(64), version varchar(32), accion varchar(60),
  tabla varchar(40), registro varchar(40), cambios text, anterior varchar(64), hash varchar(64));
REVOKE ALL ON auditoria FROM PUBLIC;
GRANT SELECT, INSERT ON auditoria TO $rol;
SQL
echo "Creada la auditoria de ${bases[0]}: el rol $rol la lee y le agrega filas, no las cambia ni las borra"

cat <<EOF

Para que los puestos de la red $red lleguen al servidor:
  en postgresql.conf:   listen_addresses = '*'
  en pg_hba.conf:       host  ${bases[0]},${bases[1]},${bases[2]}  $rol  $red  scram-sha-256
y luego: sudo systemctl reload postgresql (listen_addresses pide restart).
En cada puesto: los origenes de datos zarpel, ze1920 y WS en /etc/odbc.ini (Driver=PostgreSQL Unicode,
Servername=este servidor, Database=${bases[0]} / ${bases[1]} / ${bases[2]}),
zarpelctl setting set DBUSER $rol y zarpelctl setting set DBPASS ...; luego zarpelctl check.
EOF
