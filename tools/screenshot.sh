#!/bin/sh
# Renders the sample map that ships in "resources/Sample Maps/" as the
# program shows it (qlm_sample_shot: the program's own main frame opens the
# file through its document manager and the map view renders the whole map
# at 100 %), scaled to 1200 pixels across, into
# docs/images/<name>-sample.png (the overland sample unless another is
# named: "Dungeon" renders "Dungeon Sample.qlm" into dungeon-sample.png). It
# needs a display: without one it runs itself under xvfb-run. The tool is
# built on request only, never by `make run` or `make test`.
#
#     tools/screenshot.sh                  # build folder: build/
#     tools/screenshot.sh Dungeon
#     BUILD_DIR=other tools/screenshot.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target qlm_sample_shot -j "${JOBS:-3}"
exe=$(find "$build" -name qlm_sample_shot -type f -perm -u+x | head -n 1)
sample=${1:-Overland}
picture=$(printf '%s' "$sample" | tr 'A-Z ' 'a-z-')
set -- "$exe" "$root/resources" "$root/resources/Sample Maps/$sample Sample.qlm" \
    "$root/docs/images/$picture-sample.png" 1200
if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
else
    "$@"
fi
