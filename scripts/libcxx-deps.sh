#!/usr/bin/env bash
# Builds what the clang + libc++ build links and Debian gives only against GCC's C++ library: GoogleTest
# (from Debian's copy of its sources, /usr/src/googletest) and muparser (from Debian's source package). The
# prefix (default build/deps/libcxx) is kept: a rerun that finds it complete does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/cross-deps.sh
root=$PWD
prefix=${1:-$root/build/deps/libcxx}
work=$root/build/deps/work-libcxx
toolchain=$root/cmake/toolchains/clang-libcxx.cmake
[ -f "$prefix/lib/libgtest.a" ] && [ -f "$prefix/lib/libmuparser.a" ] && exit 0

jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
rm -rf "$work"
mkdir -p "$work" "$prefix"
cmake -S /usr/src/googletest -B "$work/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCALCSCREEN_LIBCXX_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/googletest" -j"$jobs" >/dev/null
cmake --install "$work/googletest" >/dev/null

fetch_source muparser muparser
CALCSCREEN_DEPS_CXXFLAGS=-stdlib=libc++ build_muparser "$work/muparser" "$work/muparser-build" "$prefix" \
  cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCALCSCREEN_LIBCXX_DEPS="$prefix"
rm -rf "$work"
echo "libc++ libraries ready in $prefix"
