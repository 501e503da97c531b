#!/usr/bin/env bash
# Runs every test: installs what is missing, builds, starts a private PostgreSQL
# server on 127.0.0.1 and runs the whole suite against it and SQLite, twice: built as
# usual (build/), then built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), with leak detection on and the fuzz corpora replayed under it.
# ZARPEL_SANITIZED_SUITE=0 runs the first suite alone (a quick check while working).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARPEL_BUILD_DIR:-$top/build}
asan_build=${ZARPEL_ASAN_BUILD_DIR:-$top/build-asan}
sanitized=${ZARPEL_SANITIZED_SUITE:-1}
# The tests run sanitized: the readers of outside input (fuzz corpora, the camera's
# pictures), the transport and relay client, the helpers, the data layer and the entities
# on both engines, all checked clean with leak detection on. Left out: the tests that run
# zarpelctl against the databases as a child ("ctl.": the child does not hold the installer
# library the SQLite driver opens, so its cache shows as an unnamed module), and the window
# and report tests, which load Qt's widget and print stack, whose process-wide caches have
# not been through the check. Widen this as they are; ZARPEL_SANITIZED_EXCLUDE, when set,
# leaves out the tests it matches. A test's name starts with its folder's (tests/<layer>).
sanitized_tests=${ZARPEL_SANITIZED_TESTS:-'^(customs|util|fuzz|data|domain|vision)\.'}
sanitized_exclude=${ZARPEL_SANITIZED_EXCLUDE:-}
no_leak_check='^vision\.LectorImagenTest\.PaintedPicturesGiveTheirNumbersAndPlates$'
# The sanitized build makes only the programs of those tests (the sandbox comes with the
# transport tests); the others would take most of its time and run nowhere. Within those
# folders it is the program that decides: the remote data requests, the voucher's and the
# registration's programs are not made there, so their tests are not in that build.
sanitized_targets=${ZARPEL_SANITIZED_TARGETS:-customs_tests util_tests data_tests domain_tests domain_mov_tests dua_tests vision_tests fuzz_replays}

# Each part's time goes to the log, so a slow part shows in CI.
timed() {
  local label=$1 start=$SECONDS
  shift
  "$@"
  echo "== $label: $((SECONDS - start)) s"
}

timed "install" "$top/scripts/install.sh"
timed "build" "$top/scripts/build.sh"
if [ "$sanitized" = 1 ]; then
  timed "sanitized build" env ZARPEL_BUILD_DIR="$asan_build" ZARPEL_CMAKE_ARGS="-DZARPEL_SANITIZE=ON" \
    ZARPEL_BUILD_TARGETS="$sanitized_targets" \
    "$top/scripts/build.sh"
fi

pgdir=$(mktemp -d /tmp/zarpel-pg.XXXXXX)
trap '"$top/scripts/pg_test_server.sh" stop "$pgdir"' EXIT
export ZARPEL_PG_PORT=$("$top/scripts/pg_test_server.sh" start "$pgdir")
export ZARPEL_PG_HOST=127.0.0.1 ZARPEL_PG_USER=sysdba ZARPEL_PG_PASSWORD=quintavel ZARPEL_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen

timed "suite" ctest --test-dir "$build" --output-on-failure -j2 "$@"
if [ "$sanitized" = 1 ]; then
  # The ODBC drivers keep allocations of their own until the process ends; they are the
  # only ones suppressed (tests/lsan.supp). Any other leak, memory error or undefined
  # behaviour fails the test that caused it.
  timed "sanitized suite" env \
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0 \
    LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$asan_build" --output-on-failure -j2 -R "$sanitized_tests" \
    -E "$no_leak_check${sanitized_exclude:+|$sanitized_exclude}" "$@"
  # LeakSanitizer's own tracer crashes reading libgomp's thread storage as this reading
  # test's process ends (the test passes); it runs under the other checks without the leak one.
  timed "sanitized suite, no leak check" env \
    ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$asan_build" --output-on-failure -R "$no_leak_check" "$@"
fi
