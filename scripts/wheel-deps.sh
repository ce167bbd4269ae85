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
fetch_source zlib zlib
build_zlib "$work/zlib" "$work/zlib-build" "$prefix" cc ar -O2 -fPIC

fetch_source libpng1.6 libpng
cmake -S "$work/libpng" -B "$work/libpng-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  >/dev/null
cmake --build "$work/libpng-build" -j"$jobs" >/dev/null
cmake --install "$work/libpng-build" >/dev/null

fetch_source giflib giflib
build_giflib "$work/giflib" "$work/giflib-build" "$prefix" cc ar -O2 -fPIC

rm -rf "$work"
touch "$stamp"
echo "$prefix"
