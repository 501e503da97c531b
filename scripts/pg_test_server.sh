#!/usr/bin/env bash
# pg_test_server.sh start DIR  -> prints the port; pg_test_server.sh stop DIR
# pg_test_server.sh restart DIR: the same server stops and starts again (clients lose their sessions)
# A throw-away PostgreSQL server on 127.0.0.1, run by an unprivileged user,
# with the role the program connects as.
set -euo pipefail
action=$1; dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$action" in
  start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    as_pg "$bin/initdb" -D "$dir/data" --auth-local=trust --auth-host=scram-sha-256 -U postgres >/dev/null
    as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w \
      -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start >/dev/null
    as_pg psql -h "$dir" -p "$port" -U postgres -q -c "CREATE ROLE sysdba LOGIN SUPERUSER PASSWORD 'quintavel'" >/dev/null
    echo "$port"
    ;;
  restart)
    as_pg "$bin/pg_ctl" -D "$dir/data" -w -m fast restart >/dev/null
    ;;
  stop)
    as_pg "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
esac
