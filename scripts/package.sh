#!/usr/bin/env bash
# Builds the Debian packages zarpel and zarpel-sandbox: installs what is missing, builds as
# usual into build/ and runs cpack there. The packages land in build/packages/ (or FOLDER).
#   scripts/package.sh [FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARPEL_BUILD_DIR:-$top/build}
out=$(mkdir -p "${1:-$build/packages}" && cd "${1:-$build/packages}" && pwd)

"$top/scripts/install.sh"
"$top/scripts/build.sh"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
echo "Paquetes en $out:"
ls -1 "$out"/*.deb
