#!/usr/bin/env bash
# Configures (once) and builds the project into build/; ZARPEL_BUILD_TARGETS, when set,
# names the only targets to build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARPEL_BUILD_DIR:-$top/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja ${ZARPEL_CMAKE_ARGS:-}
fi
cmake --build "$build" -j"${ZARPEL_JOBS:-2}" ${ZARPEL_BUILD_TARGETS:+--target $ZARPEL_BUILD_TARGETS}
