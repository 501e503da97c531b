#!/usr/bin/env bash
# Configures (once) and builds the project into build/; ZARPEL_BUILD_TARGETS, when set,
# names the only targets to build. With ccache installed, compiles go through it
# (ZARPEL_CCACHE=0 turns it off for a build folder configured from now on).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARPEL_BUILD_DIR:-$top/build}

launcher=()
if [ "${ZARPEL_CCACHE:-1}" = 1 ] && command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths under the base directory are hashed relative to the build folder, so build/,
  # build-asan/ and any other checkout under the same top folder (/home, /work, ...)
  # share their hits wherever each one lives. The compiling folder is left out of the
  # hash for the same reason (it is in the debug information only). The precompiled
  # headers are cached when their defines and time macros are left to the build.
  # A setting the environment already makes wins.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-/$(echo "$top" | cut -d/ -f2)}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja "${launcher[@]}" ${ZARPEL_CMAKE_ARGS:-}
fi
cmake --build "$build" -j"${ZARPEL_JOBS:-2}" ${ZARPEL_BUILD_TARGETS:+--target $ZARPEL_BUILD_TARGETS}
