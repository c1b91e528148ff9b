#!/bin/sh
# Renders the sample maps that ship in "resources/Sample Maps/" as the
# program shows them (qlm_sample_shot: the program's own main frame opens the
# file through its document manager and the map view renders the whole map
# at 100 %), scaled to 1200 pixels across, into
# docs/images/<name>-sample.png, one picture for each sample ("City Sample.qlm"
# into city-sample.png), or only the samples named; and, for the dungeon and
# the city, a new map of the shipped theme of that kind made through File >
# New with a user's first strokes on it (new:Dungeon into
# docs/images/new-dungeon-map.png); and "window", the whole window with the
# overland sample open, into docs/images/window.png. It needs a display:
# without one it runs
# itself under xvfb-run. The tool is built on request only, never by
# `make run` or `make test`.
#
#     tools/screenshot.sh                  # build folder: build/
#     tools/screenshot.sh Dungeon new:Dungeon window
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
# Each sample map into its own picture: "<Name> Sample.qlm" into
# docs/images/<name>-sample.png.
[ $# -gt 0 ] || set -- window Overland City Dungeon new:Dungeon new:City
for name in "$@"; do
    case "$name" in
    window)
        set -- "$exe" "$root/resources" "window:$root/resources/Sample Maps/Overland Sample.qlm" \
            "$root/docs/images/window.png" 1200 ;;
    new:*)
        set -- "$exe" "$root/resources" "$name" \
            "$root/docs/images/new-$(echo "${name#new:}" | tr 'A-Z' 'a-z')-map.png" 1200 ;;
    *)
        set -- "$exe" "$root/resources" "$root/resources/Sample Maps/$name Sample.qlm" \
            "$root/docs/images/$(echo "$name" | tr 'A-Z' 'a-z')-sample.png" 1200 ;;
    esac
    if [ -z "${DISPLAY:-}" ]; then
        xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    else
        "$@"
    fi
done
