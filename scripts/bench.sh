#!/usr/bin/env bash
# Builds the benchmarks (bench/) into build-bench/, runs them on SQLite and on a private
# PostgreSQL server, and prints one markdown table: a row per measure, a column per
# engine, with the machine it ran on. docs/performance.md holds the last table.
#
#   scripts/bench.sh
#
# ZARPEL_BENCH_BUILD_DIR   build folder (default build-bench/, RelWithDebInfo)
# ZARPEL_BENCH_OUT         where the JSON of each run, the logs and table.md go
#                          (default BUILD/bench-results/)
# ZARPEL_BENCH_REPETITIONS runs of each benchmark; the table shows their median (default 5)
# ZARPEL_BENCH_ENGINES     "SQLite PostgreSQL" (default) or one of them
# ZARPEL_JOBS              parallel build jobs (default 2)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARPEL_BENCH_BUILD_DIR:-$top/build-bench}
out=${ZARPEL_BENCH_OUT:-$build/bench-results}
reps=${ZARPEL_BENCH_REPETITIONS:-5}
engines=${ZARPEL_BENCH_ENGINES:-SQLite PostgreSQL}

"$top/scripts/install.sh"

# --- build ------------------------------------------------------------------------
# The benchmarks are built only with ZARPEL_BENCH on; a folder configured without it
# gets it now. scripts/build.sh brings the compiler cache.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^ZARPEL_BENCH:BOOL=ON$' "$build/CMakeCache.txt"; then
  cmake -S "$top" -B "$build" -DZARPEL_BENCH=ON
fi
targets=()
for src in "$top"/bench/bench_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
ZARPEL_BUILD_DIR="$build" ZARPEL_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARPEL_BENCH=ON" \
  ZARPEL_BUILD_TARGETS="${targets[*]}" "$top/scripts/build.sh"
bin=$build/bin

rm -rf "$out"
mkdir -p "$out"

# --- the machine --------------------------------------------------------------------
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
{
  echo "cpus=$(nproc)"
  echo "model=$(lscpu | sed -n 's/^Model name: *//p' | head -n1)"
  echo "memory=$(free -h | awk '/^Mem:/ {print $2}')"
  echo "os=$(. /etc/os-release && echo "$PRETTY_NAME") ($(uname -r))"
  echo "compiler=$("${compiler:-c++}" --version | head -n1)"
  echo "build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
  echo "repetitions=$reps"
  echo "commit=$(git -C "$top" rev-parse --short HEAD)$(git -C "$top" diff --quiet HEAD -- src sql bench tools tests/support || echo ' with changes not committed yet')"
  # SQLite syncs the disk at every commit; the test databases live under TMPDIR.
  echo "sync_ms=$(python3 - "${TMPDIR:-/tmp}" <<'PY'
import os, statistics, sys, tempfile, time
fd, path = tempfile.mkstemp(dir=sys.argv[1])
times = []
for _ in range(200):
    os.pwrite(fd, b"x" * 4096, 0)
    start = time.perf_counter()
    os.fdatasync(fd)
    times.append((time.perf_counter() - start) * 1000)
os.close(fd)
os.remove(path)
print("%.2f" % statistics.median(times))
PY
)"
  echo "load_before=$(cut -d' ' -f1-3 /proc/loadavg)"
} > "$out/machine.txt"

# --- the PostgreSQL test server -----------------------------------------------------
pgdir=""
cleanup() {
  if [ -n "$pgdir" ]; then "$top/scripts/pg_test_server.sh" stop "$pgdir"; fi
}
trap cleanup EXIT
if [[ " $engines " == *" PostgreSQL "* ]]; then
  pgdir=$(mktemp -d /tmp/zarpel-bench-pg.XXXXXX)
  export ZARPEL_PG_PORT
  ZARPEL_PG_PORT=$("$top/scripts/pg_test_server.sh" start "$pgdir")
  export ZARPEL_PG_HOST=127.0.0.1 ZARPEL_PG_USER=sysdba ZARPEL_PG_PASSWORD=quintavel
fi

export QT_QPA_PLATFORM=offscreen

# run NAME PROGRAM FILTER [time]: one benchmark program, its JSON to NAME.json, its
# console to NAME.log; with "time", its peak resident memory (kB) to NAME.maxrss.
run() {
  local name=$1 program=$2 filter=$3 timed=${4:-}
  local args=("$bin/$program" "--benchmark_filter=$filter" "--benchmark_repetitions=$reps"
              "--benchmark_report_aggregates_only=true"
              "--benchmark_out=$out/$name.json" "--benchmark_out_format=json")
  echo "== $name" >&2
  echo "load_at_$name=$(cut -d' ' -f1 /proc/loadavg)" >> "$out/machine.txt"
  if [ "$timed" = time ]; then
    /usr/bin/time -f %M -o "$out/$name.maxrss" "${args[@]}" > "$out/$name.log" 2>&1
  else
    "${args[@]}" > "$out/$name.log" 2>&1
  fi || { echo "$name failed, see $out/$name.log" >&2; tail -n 20 "$out/$name.log" >&2; }
}

# Each engine in processes of its own: a gate fixture owns the process's data sources.
for engine in $engines; do
  run "startup_registration_$engine" bench_registro "/$engine"
  run "dua_$engine" bench_dua "/$engine"
  run "operation_$engine" bench_operacion "/$engine"
  run "voucher_$engine" bench_voucher_render "/$engine"
done
run common_voucher bench_voucher_render '^BM_RenderVoucherToPdf$'

# The movement list at 10,000 and 100,000 movements: the window beside the same SQL in the
# engine's client and a bare QTreeWidget, each case in a process of its own (its own peak
# memory); offscreen, then painted on a real X server.
lista() {
  local name=$1; shift
  echo "== $name" >&2
  "$@" "$bin/bench_lista_movimientos" --motores "${engines// /,}" --repeticiones "$reps" \
    --salida "$out/$name.md" > "$out/$name.log" 2>&1 || { echo "$name failed, see $out/$name.log" >&2; }
}
lista list_offscreen env
lista list_xvfb env QT_QPA_PLATFORM=xcb xvfb-run -a
run common_signing bench_signing '^BM_SignTripMessage/'

echo "== openssl speed rsa2048" >&2
openssl version > "$out/openssl.txt"
openssl speed -seconds 5 rsa2048 >> "$out/openssl.txt" 2>/dev/null

echo "load_after=$(cut -d' ' -f1-3 /proc/loadavg)" >> "$out/machine.txt"

{ python3 "$top/bench/table.py" "$out" "$engines"; for f in "$out"/list_*.md; do [ -f "$f" ] && { echo; cat "$f"; }; done; } |
  tee "$out/table.md"
