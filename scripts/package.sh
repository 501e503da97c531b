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
# Every hardening feature (relro with immediate binding too); given to CMake at each run so
# that a folder configured before takes them. CMake reads no CPPFLAGS of its own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$top" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=None \
  "-DCMAKE_C_FLAGS=$CFLAGS $CPPFLAGS" "-DCMAKE_CXX_FLAGS=$CXXFLAGS $CPPFLAGS" \
  "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" "-DCMAKE_SHARED_LINKER_FLAGS=$LDFLAGS" "-DCMAKE_MODULE_LINKER_FLAGS=$LDFLAGS" >/dev/null
ZARPEL_BUILD_TARGETS="zarpel zarpelctl zarpel-sandbox zarpel_man_pages zarpel_changelog" "$top/scripts/build.sh"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
echo "Paquetes en $out:"
ls -1 "$out"/*.deb
