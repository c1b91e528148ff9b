#!/bin/sh
# Builds qlm_art_sheet and renders the "Cartography" art through the
# program's own drawing code: contact sheets of the textures, symbols and
# borders and a sample map at zoom 1 and 2, written to <build>/art/ (never
# committed).
#
#     tools/art/render_sheet.sh            # build folder: build/
#     BUILD_DIR=other tools/art/render_sheet.sh
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target qlm_art_sheet -j "${JOBS:-4}"
out="$build/art"
mkdir -p "$out"
exe=$(find "$build" -name qlm_art_sheet -type f -perm -u+x | head -n 1)
"$exe" "$root/resources" "$out"
echo "Contact sheets and sample maps are in $out"
