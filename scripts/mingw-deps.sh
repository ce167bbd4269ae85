#!/usr/bin/env bash
# Builds what the Windows cross build links and Debian has no mingw package of: libpng (from Debian's source
# package, against Debian's mingw zlib), googletest (from /usr/src/googletest), and CLI11's headers copied
# into the same prefix. The prefix (default build/deps/x86_64-w64-mingw32) is kept: a rerun that finds it
# complete does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
prefix=${1:-$root/build/deps/x86_64-w64-mingw32}
work=$root/build/deps/work-mingw
toolchain=$root/cmake/toolchains/x86_64-w64-mingw32.cmake
stamp=$prefix/.complete
[ -f "$stamp" ] && exit 0

jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
rm -rf "$work"
mkdir -p "$work" "$prefix"

# libpng: Debian's source package, unpacked with Debian's patches applied (scripts/install-deps.sh adds the
# source entries). The newest version listed may not be on the mirror yet: older ones are tried in turn.
versions=$(apt-cache showsrc libpng1.6 | sed -n 's/^Version: //p' | sort -rV | uniq)
got=false
for version in $versions; do
  if (cd "$work" && apt-get source -qq "libpng1.6=$version" >/dev/null 2>&1); then
    got=true
    break
  fi
  rm -rf "$work"/libpng1.6*
done
if ! $got; then
  echo "error: cannot fetch Debian's libpng1.6 source (tried: $versions); check the deb-src entries" >&2
  exit 1
fi
mv "$work"/libpng1.6-*/ "$work/libpng"
cmake -S "$work/libpng" -B "$work/libpng-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCALCSCREEN_MINGW_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON >/dev/null
cmake --build "$work/libpng-build" -j"$jobs" >/dev/null
cmake --install "$work/libpng-build" >/dev/null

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
