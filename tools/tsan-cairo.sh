#!/bin/sh
# tools/tsan-cairo.sh OUT CC VERSION
# Builds Debian's own source of the installed cairo (VERSION, the version
# of the libcairo2 package) with CC under ThreadSanitizer into
# OUT/lib/libcairo.so.2, for the ThreadSanitizer program alone (its build
# path names OUT/lib; everything else keeps the system's library).
#
# cairo hands its pooled clips, contexts and patterns between threads and
# counts its references through atomic operations of its own: compiled
# here with the sanitizer, they order what each thread did with the object
# before the next thread's use, which the sanitizer cannot see in the
# system's uninstrumented library.
#
# Only the backends a process of that program reaches are built: image,
# PDF (the PDF export), PostScript and Xlib (libgdiplus names a function
# of each, which the loader must find), FreeType and fontconfig (pango's
# and the library's text). Debian's patches to cairo's sources are applied;
# those to its build files are not (this configure line stands in for
# Debian's, and they would make the build files be remade).
#
# The source comes through apt from the system's own Debian release, with
# an apt state of its own under OUT (the system's sources list and cache
# are left as they are, and no root is needed; the archive's signature is
# checked against the system's keys).
set -eu
out=$1
cc=$2
version=$3
jobs=${TSAN_CAIRO_JOBS:-2}

fail() {
    echo "tsan-cairo: $*" >&2
    echo "tsan-cairo: the ThreadSanitizer program needs cairo $version built from its source;" \
        "TSAN_TESTS=OFF leaves that program out" >&2
    exit 1
}

# A step's failure shows the end of its log too: CI's output is all a run
# leaves, and the next run removes the work folder.
fail_showing() {
    log=$1
    shift
    if [ -f "$log" ]; then
        echo "tsan-cairo: the end of $log:" >&2
        tail -n 40 "$log" >&2
    fi
    fail "$@"
}

work=$out/work
rm -rf "$work" "$out/lib"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources" "$work/source"

release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$release" ] || fail "no VERSION_CODENAME in /etc/os-release"
echo "deb-src http://deb.debian.org/debian $release main" >"$work/apt/sources/source.list"
apt_state="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$work/apt/sources
    -o Dir::State::Lists=$work/apt/lists -o Dir::Cache=$work/apt/cache"
# shellcheck disable=SC2086
apt-get -q $apt_state update >"$work/apt.log" 2>&1 || fail_showing "$work/apt.log" "apt-get update failed (see $work/apt.log)"
# shellcheck disable=SC2086
(cd "$work/source" && apt-get -q $apt_state source --download-only "cairo=$version") >>"$work/apt.log" 2>&1 ||
    fail_showing "$work/apt.log" "no source of cairo $version from deb.debian.org (see $work/apt.log)"

upstream=${version%-*}
upstream=${upstream#*:}
src=$work/source/cairo-$upstream
tar -xJf "$work/source/cairo_$upstream.orig.tar.xz" -C "$work/source"
tar -xJf "$work/source/cairo_$version.debian.tar.xz" -C "$src"
for patch in $(grep -v -e '^#' -e '^[[:space:]]*$' "$src/debian/patches/series"); do
    if grep -q -E '^\+\+\+ [^/]+/(configure\.ac|(.*/)?Makefile\.am|build/)' "$src/debian/patches/$patch"; then
        continue
    fi
    patch -s -p1 -d "$src" <"$src/debian/patches/$patch" || fail "Debian's $patch does not apply"
done

# configure's probes compiled plainly (they run faster so); the library's
# objects with the sanitizer.
mkdir -p "$work/build"
cd "$work/build"
"$src/configure" -q CC="$cc" CFLAGS=-O1 --disable-static --disable-dependency-tracking \
    --disable-gtk-doc --disable-valgrind \
    --enable-xlib=yes --enable-xlib-xrender=no --enable-xcb=no --enable-xlib-xcb=no --enable-xcb-shm=no \
    --enable-png=no --enable-script=no --enable-ft=yes --enable-fc=yes --enable-ps=yes --enable-pdf=yes \
    --enable-svg=no --enable-test-surfaces=no --enable-tee=no --enable-xml=no --enable-gobject=no \
    --enable-trace=no --enable-interpreter=no --enable-symbol-lookup=no >"$work/configure.log" 2>&1 || {
    tail -n 20 "$work/configure.log" >&2
    echo "tsan-cairo: the last checks and errors of config.log:" >&2
    grep -E '^configure:[0-9]+: (checking|result)|error' config.log | tail -n 30 >&2
    fail "cairo's configure failed (see $work/build/config.log)"
}
make -s -C src -j "$jobs" libcairo.la CFLAGS="-fsanitize=thread -O1 -g1" >"$work/make.log" 2>&1 ||
    fail_showing "$work/make.log" "cairo's build failed (see $work/make.log)"

mkdir -p "$out/lib.new"
cp -P src/.libs/libcairo.so.2* "$out/lib.new/"
mv "$out/lib.new" "$out/lib"
rm -rf "$work"
