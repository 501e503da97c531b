#!/usr/bin/env bash
# Starts the sandbox (DUA service, customs relay, remote data service) for the
# demo workstation:  demo_extras.sh DEMO_DIR BIN_DIR PORT
# run.sh calls it just before it becomes the workstation (exec), so the sandbox
# runs detached: its pid goes to DEMO_DIR/sandbox.pid, a watcher stops it when
# the workstation (this script's parent) ends, and the next run replaces a
# sandbox that is still running. Its output goes to DEMO_DIR/sandbox.log.
set -euo pipefail
[ $# -eq 3 ] || { echo "uso: $0 CARPETA_DEMO CARPETA_BIN PUERTO" >&2; exit 2; }
demo=$1
bin=$2
port=$3
top=$(cd "$(dirname "$0")/.." && pwd)
pid_file="$demo/sandbox.pid"
log_file="$demo/sandbox.log"
ca="$demo/demo-ca.pem"
workstation=$PPID

# The pid file may name a sandbox of an earlier run, or a process that reused its number.
stop_previous() {
  [ -f "$pid_file" ] || return 0
  local pid
  pid=$(cat "$pid_file")
  if [[ $pid =~ ^[0-9]+$ ]] && tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null | grep -q zarpel-sandbox; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -f "$pid_file"
}

# The relay checks signatures against the demo authority; make it when it is missing.
ensure_ca() {
  [ -f "$ca" ] && return 0
  if [ -x "$top/scripts/make_demo_cert.sh" ]; then
    "$top/scripts/make_demo_cert.sh" "${XDG_DATA_HOME:-$HOME/.local/share}/Velmora/certs/MY" "$ca" >/dev/null
  fi
  [ -f "$ca" ]
}

wait_until_listening() {  # pid
  for _ in $(seq 100); do
    grep -q "listening on" "$log_file" 2>/dev/null && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

stop_previous
if ! ensure_ca; then
  echo "Sin certificado de la autoridad de demostracion ($ca): el sandbox no se inicia" >&2
  exit 0
fi

setsid "$bin/zarpel-sandbox" --port "$port" --trusted-ca "$ca" \
  --dua-dir "$top/tools/sandbox/fixtures/dua" --data-dsn zarpel > "$log_file" 2>&1 < /dev/null &
sandbox=$!
echo "$sandbox" > "$pid_file"

if ! wait_until_listening "$sandbox"; then
  echo "El sandbox no se inicio; vea $log_file:" >&2
  cat "$log_file" >&2 || true
  kill "$sandbox" 2>/dev/null || true
  rm -f "$pid_file"
  exit 0
fi
echo "Sandbox en http://127.0.0.1:$port (DUA de demostracion: $top/tools/sandbox/fixtures/dua)"

# Stops the sandbox once the workstation has ended (run.sh becomes the workstation).
nohup setsid bash -c '
  while kill -0 "$1" 2>/dev/null; do sleep 2; done
  if [ "$(cat "$3" 2>/dev/null)" = "$2" ]; then kill "$2" 2>/dev/null; rm -f "$3"; fi
' watcher "$workstation" "$sandbox" "$pid_file" > /dev/null 2>&1 < /dev/null &
