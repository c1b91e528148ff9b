#!/bin/sh
# Starts a program as the start-up benchmark does (a fresh HOME, the first
# paint told through QLM_FIRST_PAINT_FD) and says how often it waited on the
# display server until that paint (see waits.c). Needs a display: run it
# under xvfb-run -a -s "-screen 0 1920x1080x24".
#   tools/startup-waits/count.sh <program> [home to copy]
# The home to copy holds the user's folders the program should find (the
# benchmark's 1,000 features and 200 textures, say); without it HOME is
# empty. STARTUP_WAITS_TRACE=1 adds a backtrace of each wait.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qlm-waits.XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/waits.so" "$here/waits.c" -ldl
mkdir "$work/home"
[ $# -ge 2 ] && cp -a "$2/." "$work/home/"
mkfifo "$work/paint"
exec 9<>"$work/paint"
QLM_FIRST_PAINT_FD=9 STARTUP_WAITS_EXIT=1 HOME="$work/home" LD_PRELOAD="$work/waits.so" "$1" >/dev/null 2>"$work/said" || true
grep -a '^waits ' "$work/said" || { echo "no first paint"; exit 1; }
[ -n "${STARTUP_WAITS_TRACE:-}" ] && grep -av '^waits ' "$work/said" >&2
exit 0
