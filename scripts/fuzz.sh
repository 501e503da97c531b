#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (into build-fuzz/) and runs them:
#
#   scripts/fuzz.sh [TARGET] [SECONDS]
#
# TARGET is one target (rtf_reader, rtf_painter, dua_answer, dna_answer, web_answer,
# registry_file, ini, voucher_tags, text_dates, imagen_camara) or "all", the default; SECONDS is each
# target's time (default 60). Targets run one after the other. Each starts from its seeds
# and the inputs that once failed; what it learns stays in build-fuzz/corpus/TARGET, its
# log in build-fuzz/logs/TARGET.log, and an input that crashes, leaks or hangs is written
# to build-fuzz/findings/TARGET/ (a hang: one input over ZARPEL_FUZZ_TIMEOUT seconds,
# default 60). Once the fault is fixed, keep that input in
# tests/fuzz/regressions/TARGET/: the suite replays it on every run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
all=(rtf_reader rtf_painter dua_answer dna_answer web_answer registry_file ini voucher_tags text_dates imagen_camara)
target=${1:-all}
seconds=${2:-60}
build=${ZARPEL_FUZZ_BUILD_DIR:-$top/build-fuzz}

if [ "$target" = all ]; then
  targets=("${all[@]}")
elif [[ " ${all[*]} " == *" $target "* ]]; then
  targets=("$target")
else
  echo "unknown target $target; one of: ${all[*]}" >&2
  exit 2
fi

"$top/scripts/install.sh"
# libFuzzer comes with clang's runtime libraries.
if ! command -v clang++ >/dev/null ||
   ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DZARPEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j"${ZARPEL_JOBS:-2}" --target "${targets[@]/#/fuzz_}"

dictionary_of() {
  case "$1" in
    rtf_*) echo rtf ;;
    dua_answer | dna_answer | web_answer) echo xml ;;
    *) echo "$1" ;;
  esac
}

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/fuzz/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings" "$build/logs"
  cp -L "$top/tests/fuzz/seeds/$t/"* "$corpus/"
  inputs=("$corpus")
  [ -d "$top/tests/fuzz/regressions/$t" ] && inputs+=("$top/tests/fuzz/regressions/$t")
  # A hang is an input that takes a minute: on a loaded machine a slow input under the
  # sanitizers takes seconds, and a lower bound would stop the run on it.
  options=(-max_total_time="$seconds" -timeout="${ZARPEL_FUZZ_TIMEOUT:-60}" -rss_limit_mb=2048 -max_len=32768
           -artifact_prefix="$findings/" -print_final_stats=1)
  dict="$top/tests/fuzz/dictionaries/$(dictionary_of "$t").dict"
  [ -f "$dict" ] && options+=(-dict="$dict")
  echo "== $t: $seconds s"
  if ! "$build/bin/fuzz_$t" "${options[@]}" "${inputs[@]}" >"$build/logs/$t.log" 2>&1; then
    echo "   FOUND a failing input: see $build/logs/$t.log and $findings/" >&2
    status=1
  fi
  grep -E "^#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$build/logs/$t.log" | sed 's/^/   /' || true
done
exit $status
