#!/bin/sh
# Installs the Debian packages that are missing from the lists given (one
# package a line; tools/packages.txt when none is given).
# Works as root (CI) or through sudo; never asks anything.
set -eu
here=$(dirname "$0")
[ $# -eq 0 ] && set -- "$here/packages.txt"
missing=""
for pkg in $(cat "$@" | grep -v -e '^#' -e '^[[:space:]]*$'); do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    case "$status" in
        "install ok installed") ;;
        *) missing="$missing $pkg" ;;
    esac
done
[ -z "$missing" ] && exit 0
echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    run() { "$@"; }
elif command -v sudo >/dev/null 2>&1; then
    run() { sudo "$@"; }
else
    echo "Missing packages:$missing; run as root or install sudo." >&2
    exit 1
fi
run env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
run env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing </dev/null
