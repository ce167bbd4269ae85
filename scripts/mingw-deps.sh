#!/usr/bin/env bash
# Builds what the Windows cross build links and Debian has no mingw package of: libpng (against Debian's
# mingw zlib), giflib and muparser from Debian's source packages, googletest (from /usr/src/googletest), and
# CLI11's headers copied into the same prefix. The prefix (default build/deps/x86_64-w64-mingw32) is kept: a
# rerun that finds it complete does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/cross-deps.sh
root=$PWD
prefix=${1:-$root/build/deps/x86_64-w64-mingw32}
work=$root/build/deps/work-mingw
toolchain=$root/cmake/toolchains/x86_64-w64-mingw32.cmake
stamp=$prefix/.complete
[ -f "$stamp" ] && [ -f "$prefix/lib/libgif.a" ] && [ -f "$prefix/lib/libmuparser.a" ] && exit 0

jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
rm -rf "$work"
mkdir -p "$work" "$prefix"

fetch_source libpng1.6 libpng
cmake -S "$work/libpng" -B "$work/libpng-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCALCSCREEN_MINGW_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON >/dev/null
cmake --build "$work/libpng-build" -j"$jobs" >/dev/null
cmake --install "$work/libpng-build" >/dev/null

fetch_source giflib giflib
build_giflib "$work/giflib" "$work/giflib-build" "$prefix" x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-ar -O2

# muparser, static and without fused multiply-adds, as every cross build has it.
fetch_source muparser muparser
build_muparser "$work/muparser" "$work/muparser-build" "$prefix" \
  cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCALCSCREEN_MINGW_DEPS="$prefix"

# googletest and googlemock.
cmake -S /usr/src/googletest -B "$work/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCALCSCREEN_MINGW_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -Dgtest_disable_pthreads=OFF >/dev/null
cmake --build "$work/googletest-build" -j"$jobs" >/dev/null
cmake --install "$work/googletest-build" >/dev/null

# CLI11 is headers and a CMake package only.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/CLI "$prefix/include/"
cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"

rm -rf "$work"
touch "$stamp"
echo "mingw libraries ready in $prefix"
