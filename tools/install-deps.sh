#!/bin/sh
# Installs the Debian packages that are missing from the lists given (one
# package a line; tools/packages.txt when none is given).
# Works as root (CI) or through sudo; never asks anything.
set -eu
here=$(dirname "$0")
[ $# -eq 0 ] && set -- "$here/packages.txt"
wanted=$(cat "$@" | grep -v -e '^#' -e '^[[:space:]]*$')
# One query for the whole list (one a package cost 0.4 s of processor time
# a call, and CI checks the lists ten times): a package it does not know
# is left out of its answer, and is missing like one not installed.
# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${Package} ${Status}\n' $wanted 2>/dev/null |
    awk '$2 == "install" && $3 == "ok" && $4 == "installed" { print $1 }' || true)
missing=""
for pkg in $wanted; do
    printf '%s\n' "$installed" | grep -qxF "$pkg" || missing="$missing $pkg"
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
