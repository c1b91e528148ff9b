#!/bin/sh
# Renders the sample overland map shown in README.md through the program's
# own drawing code (qlm_art_sheet --overland: three landmasses drawn with the
# landmass tool's Fractal pen, textured and shaded, the shore, symbols of the
# "Cartography" art and a framed border) into docs/images/overland-sample.png
# (1200 x 800). The tool is built on request only, never by `make run` or
# `make test`.
#
#     tools/screenshot.sh                  # build folder: build/
#     BUILD_DIR=other tools/screenshot.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target qlm_art_sheet -j "${JOBS:-3}"
exe=$(find "$build" -name qlm_art_sheet -type f -perm -u+x | head -n 1)
"$exe" --overland "$root/resources" "$root/docs/images/overland-sample.png"
