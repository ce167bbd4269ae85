#!/usr/bin/env bash
# Builds the libraries the Python package's wheel links statically, so that it needs no system library at
# install: zlib, libpng and giflib from Debian's source packages, as position-independent static libraries
# for the build machine. The prefix (default build/deps/wheel) is kept: a rerun that finds it complete does
# nothing. Prints the prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/cross-deps.sh
root=$PWD
prefix=${1:-$root/build/deps/wheel}
work=$root/build/deps/work-wheel
stamp=$prefix/.complete
[ -f "$stamp" ] && { echo "$prefix"; exit 0; }

jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/lib" "$prefix/include"
flags=(-O2 -fPIC)

# zlib: its C files compiled straight, with the zconf.h its configure script makes on a POSIX system.
fetch_source zlib zlib
sed "s/^#ifdef HAVE_UNISTD_H.*/#if 1/" "$work/zlib/zconf.h.in" >"$prefix/include/zconf.h"
objects=()
for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
            trees uncompr zutil; do
  cc "${flags[@]}" -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$prefix/include" -c "$work/zlib/$file.c" -o "$work/zlib/$file.o"
  objects+=("$work/zlib/$file.o")
done
ar rcs "$prefix/lib/libz.a" "${objects[@]}"
cp "$work/zlib/zlib.h" "$prefix/include/"

fetch_source libpng1.6 libpng
cmake -S "$work/libpng" -B "$work/libpng-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  >/dev/null
cmake --build "$work/libpng-build" -j"$jobs" >/dev/null
cmake --install "$work/libpng-build" >/dev/null

# giflib: the library's C files compiled straight (its Makefile builds the utilities and documents too).
fetch_source giflib giflib
objects=()
for file in dgif_lib egif_lib gifalloc gif_err gif_hash openbsd-reallocarray; do
  cc "${flags[@]}" -c "$work/giflib/$file.c" -o "$work/giflib/$file.o"
  objects+=("$work/giflib/$file.o")
done
ar rcs "$prefix/lib/libgif.a" "${objects[@]}"
cp "$work/giflib/gif_lib.h" "$prefix/include/"

rm -rf "$work"
touch "$stamp"
echo "$prefix"
