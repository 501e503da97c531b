#!/usr/bin/env bash
# Builds the Debian packages zarpel and zarpel-sandbox: installs what is missing, builds the
# programs into build-deb/ with Debian's hardening flags (dpkg-buildflags: stack protector,
# fortified functions, read-only relocations, immediate binding) and runs cpack there. The
# packages land in build-deb/packages/ (or FOLDER).
#   scripts/package.sh [FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export ZARPEL_BUILD_DIR=${ZARPEL_BUILD_DIR:-$top/build-deb}
build=$ZARPEL_BUILD_DIR
out=$(mkdir -p "${1:-$build/packages}" && cd "${1:-$build/packages}" && pwd)

"$top/scripts/install.sh"
# The flags count when the folder is configured; CMake reads no CPPFLAGS of its own.
eval "$(dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
ZARPEL_BUILD_TARGETS="zarpel zarpelctl zarpel-sandbox zarpel_man_pages zarpel_changelog" "$top/scripts/build.sh"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
echo "Paquetes en $out:"
ls -1 "$out"/*.deb
