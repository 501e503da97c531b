#!/usr/bin/env bash
# Builds the benchmarks (bench/) into build-bench/, runs them on SQLite and on a private
# PostgreSQL server with their references (a bare Qt window, `openssl speed rsa2048`, the
# commits of a registration, the smallest history's first start), and prints one markdown
# table: each measure beside its reference of the same run, their ratio and the goal.
# docs/performance.md holds the last table.
#
#   scripts/bench.sh
#
# ZARPEL_BENCH_BUILD_DIR   build folder (default build-bench/, RelWithDebInfo)
# ZARPEL_BENCH_OUT         where the JSON of each run, the logs and table.md go
#                          (default BUILD/bench-results/)
# ZARPEL_BENCH_REPETITIONS runs of each benchmark; the table shows their median (default 5)
# ZARPEL_BENCH_ENGINES     "SQLite PostgreSQL" (default) or one of them
# ZARPEL_BENCH_REGISTROS_CARRIL  registrations of each workstation in the lanes (default 30)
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
# The bare window and the command whose disk syncs are counted.
targets+=(ventana_vacia zarpelctl)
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
  echo "load_start=$(cut -d' ' -f1-3 /proc/loadavg)"
  echo "commit=$(git -C "$top" rev-parse --short HEAD)$(git -C "$top" diff --quiet HEAD -- src sql bench tools tests/support || echo ' with changes not committed yet')"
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
  if [ "$timed" = time ]; then
    /usr/bin/time -f %M -o "$out/$name.maxrss" "${args[@]}" > "$out/$name.log" 2>&1
  else
    "${args[@]}" > "$out/$name.log" 2>&1
  fi || { echo "$name failed, see $out/$name.log" >&2; tail -n 20 "$out/$name.log" >&2; }
}

# Each engine in processes of its own: a gate fixture owns the process's data sources.
for engine in $engines; do
  run "registration_$engine" bench_registro "BM_Registro/$engine/[12]/"
  run "first_paint_$engine" bench_primer_pintado "Zarpel/$engine"
  run "update_$engine" bench_actualizacion "/$engine/"
done
run first_paint_bare bench_primer_pintado 'VentanaVacia|VentanaConTexto'
if [[ " $engines " == *" SQLite "* ]]; then
  run syncs_registration bench_syncs_registro BM_SyncsRegistro
fi
run signing bench_signing '^BM_SignTripMessage/'
run vision bench_vision BM_LeoImagen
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
# Lanes on PostgreSQL: 1, 8 and 16 workstations registering at once on one server.
if [[ " $engines " == *" PostgreSQL "* ]]; then
  echo "== lanes" >&2
  "$bin/bench_carriles" --puestos 1,8,16 --registros "${ZARPEL_BENCH_REGISTROS_CARRIL:-30}" --salida "$out/lanes.md" \
    > "$out/lanes.log" 2>&1 || { echo "lanes failed, see $out/lanes.log" >&2; }
fi

# The camera reading's reference: the bare `tesseract` command on the same two pictures,
# one recognition thread like the workstation's, its whole run timed (start and model
# load included), the median of the repetitions.
echo "== tesseract" >&2
if command -v tesseract >/dev/null && "$bin/bench_vision" --imagenes "$out" > "$out/tesseract.log" 2>&1; then
  for what in contenedor matricula; do
    OMP_THREAD_LIMIT=1 python3 - "$out/$what.png" "$reps" > "$out/tesseract_$what.ms" <<'PY' || true
import subprocess, sys, time
times = []
for _ in range(int(sys.argv[2])):
    t = time.monotonic()
    subprocess.run(["tesseract", sys.argv[1], "stdout"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    times.append((time.monotonic() - t) * 1000)
print(sorted(times)[len(times) // 2])
PY
  done
fi

echo "== openssl speed rsa2048" >&2
openssl version > "$out/openssl.txt"
openssl speed -seconds 5 rsa2048 >> "$out/openssl.txt" 2>/dev/null

echo "load_end=$(cut -d' ' -f1-3 /proc/loadavg)" >> "$out/machine.txt"
{ python3 "$top/bench/table.py" "$out" "$engines"; for f in "$out"/list_*.md "$out"/lanes.md; do [ -f "$f" ] && { echo; cat "$f"; }; done; } |
  tee "$out/table.md"
