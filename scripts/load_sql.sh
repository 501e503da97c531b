#!/usr/bin/env bash
# load_sql.sh sqlite FILE.db SCRIPT.sql...   or   load_sql.sh postgres "psql connection args" SCRIPT.sql...
# Loads schema and row scripts of sql/, putting in each engine's column types.
set -euo pipefail
engine=$1; target=$2; shift 2
for script in "$@"; do
  case "$engine" in
    sqlite)   { echo "PRAGMA journal_mode=WAL;"; sed -e 's/\bNUMBER\b/REAL/g' -e 's/\bDATE\b/TEXT/g' "$script"; } \
                | sqlite3 -bail "$target" >/dev/null ;;
    postgres) sed -e 's/\bNUMBER\b/double precision/g' -e 's/\bDATE\b/date/g' "$script" \
                | psql -v ON_ERROR_STOP=1 -q $target ;;
    *) echo "unknown engine $engine" >&2; exit 2 ;;
  esac
done
