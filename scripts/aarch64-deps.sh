#!/usr/bin/env bash
# Builds what the aarch64 cross build links and Debian's arm64 packages do not give beside the build
# machine's own: muparser from Debian's source package (libmuparser-dev of one architecture replaces the
# other's). The prefix (default build/deps/aarch64-linux-gnu) is kept: a rerun that finds it complete does
# nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/cross-deps.sh
root=$PWD
prefix=${1:-$root/build/deps/aarch64-linux-gnu}
work=$root/build/deps/work-aarch64
[ -f "$prefix/lib/libmuparser.a" ] && exit 0

rm -rf "$work"
mkdir -p "$work" "$prefix"
fetch_source muparser muparser
build_muparser "$work/muparser" "$work/muparser-build" "$prefix" \
  cmake -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake" -DCALCSCREEN_AARCH64_DEPS="$prefix"
rm -rf "$work"
echo "aarch64 libraries ready in $prefix"
