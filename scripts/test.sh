#!/usr/bin/env bash
# Runs every test: installs what is missing, builds, starts a private PostgreSQL
# server on 127.0.0.1 and runs the whole suite against it and SQLite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install.sh"
"$top/scripts/build.sh"

pgdir=$(mktemp -d /tmp/zarpel-pg.XXXXXX)
trap '"$top/scripts/pg_test_server.sh" stop "$pgdir"' EXIT
export ZARPEL_PG_PORT=$("$top/scripts/pg_test_server.sh" start "$pgdir")
export ZARPEL_PG_HOST=127.0.0.1 ZARPEL_PG_USER=sysdba ZARPEL_PG_PASSWORD=quintavel ZARPEL_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen

ctest --test-dir "${ZARPEL_BUILD_DIR:-$top/build}" --output-on-failure -j2 "$@"
