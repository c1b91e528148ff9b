#!/bin/sh
# Runs a command on an X display of its own: a new Xvfb server, which picks a
# free display number itself (-displayfd, so parallel starts cannot race for
# one), with a cookie only this command knows; the server is stopped when the
# command ends. The GUI tests run through it, so that ctest runs them in
# parallel without sharing a screen, a pointer, the focus or a clipboard, and
# each starts on a fresh display. Without Xvfb the command runs on the display
# it was given.
#   tools/own-display.sh <command> [arguments...]
# The screen is 1280 x 1024 at 24 bits unless QLM_TEST_SCREEN says otherwise
# ("1600x1000x24").
# The server has no GLX (nothing here draws with OpenGL): it starts in half
# the time. It does not reset when its last client leaves (-noreset): the
# command's end is the server's too, and a reset compiled the keyboard map
# again and set up every screen anew, some 0.02 s of processor time a test
# for a server about to be stopped. About 0.15 s a test all told.
set -u
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xauth >/dev/null 2>&1; then
    exec "$@"
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/qlm-display.XXXXXX") || exit 1
server=
# A server that takes the signal just as it goes to sleep may sleep on (seen
# once in a thousand starts under load): it is killed outright when it has
# not ended within five seconds. (A server that has ended is a zombie until
# waited for, so the state is read rather than asked with kill -0.)
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        tries=0
        while [ $tries -lt 50 ]; do
            state=$(cut -d' ' -f3 "/proc/$server/stat" 2>/dev/null) || break
            [ -z "$state" ] || [ "$state" = Z ] && break
            sleep 0.1
            tries=$((tries + 1))
        done
        kill -9 "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# One MIT-MAGIC-COOKIE-1 entry of the wildcard family with no display number:
# it holds for whatever display the server picks.
cookie=$(od -An -N16 -tx1 /dev/urandom) || exit 1
cookie=$(printf %s $cookie)
echo "ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 $cookie" |
    xauth -q -f "$dir/auth" nmerge - 2>/dev/null || exit 1

# The server writes its display number once it accepts connections; if it
# dies first, the read ends empty. A server that neither answers nor dies
# (seen on a heavily loaded machine, racing other servers for a display) is
# stopped after a minute and another one started, three times at most.
number=
for attempt in 1 2 3; do
    rm -f "$dir/ready"
    mkfifo "$dir/ready" || exit 1
    Xvfb -displayfd 3 -auth "$dir/auth" -screen 0 "${QLM_TEST_SCREEN:-1280x1024x24}" -nolisten tcp -noreset -extension GLX \
        3>"$dir/ready" >"$dir/log" 2>&1 </dev/null &
    server=$!
    number=$(timeout 60 head -n 1 <"$dir/ready")
    [ -n "$number" ] && break
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=
done
if [ -z "$number" ]; then
    echo "own-display.sh: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi

DISPLAY=":$number" XAUTHORITY="$dir/auth" "$@"
