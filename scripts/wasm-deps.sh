#!/usr/bin/env bash
# Builds zlib, libpng, giflib, muparser, GoogleTest and Google Benchmark for WebAssembly with emcc from
# Debian's source packages, once: the sources and the installed libraries are kept under build/wasm-deps/ and
# later runs reuse them. Prints the prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/builds.sh
. scripts/lib/cross-deps.sh
deps=$root/build/wasm-deps
prefix=$deps/prefix

if [ -f "$prefix/lib/libpng.a" ] && [ -f "$prefix/lib/libz.a" ] && [ -f "$prefix/lib/libgif.a" ] && [ -f "$prefix/lib/libgtest.a" ] && [ -f "$prefix/lib/cmake/CLI11/CLI11Config.cmake" ] && [ -f "$prefix/lib/libbenchmark.a" ] && [ -f "$prefix/lib/libmuparser.a" ]; then
  echo "$prefix"
  exit 0
fi
for tool in emcc emcmake apt-get dpkg-source; do
  command -v "$tool" >/dev/null || { echo "error: $tool is missing; run scripts/install-deps.sh web" >&2; exit 1; }
done

# Debian's source packages (scripts/lib/cross-deps.sh), kept between runs.
sources=$deps/sources
if [ ! -d "$sources/zlib" ] || [ ! -d "$sources/libpng" ] || [ ! -d "$sources/giflib" ] || [ ! -d "$sources/benchmark" ] || [ ! -d "$sources/muparser" ]; then
  rm -rf "$sources"
  mkdir -p "$sources"
  work=$sources
  fetch_source zlib zlib
  fetch_source libpng1.6 libpng
  fetch_source giflib giflib
  fetch_source benchmark benchmark
  fetch_source muparser muparser
fi

build=$deps/build
rm -rf "$build" "$prefix"
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
build_zlib "$sources/zlib" "$build/zlib" "$prefix" emcc emar -O2

emcmake cmake -S "$sources/libpng" -B "$build/libpng" "${common[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DM_LIBRARY=m >/dev/null
cmake --build "$build/libpng" -j"${JOBS:-6}" >/dev/null
cmake --install "$build/libpng" >/dev/null

build_giflib "$sources/giflib" "$build/giflib" "$prefix" emcc emar -O2

# muparser, for calcplot.
build_muparser "$sources/muparser" "$build/muparser" "$prefix" emcmake cmake

# GoogleTest from Debian's copy of its sources, without threads (the wasm builds have none).
emcmake cmake -S /usr/src/googletest -B "$build/googletest" "${common[@]}" -Dgtest_disable_pthreads=ON \
  -DCMAKE_CXX_STANDARD=20 -DCMAKE_CXX_FLAGS=-fexceptions >/dev/null
cmake --build "$build/googletest" -j"${JOBS:-6}" >/dev/null
cmake --install "$build/googletest" >/dev/null

# Google Benchmark, for the benchmarks under node.
emcmake cmake -S "$sources/benchmark" -B "$build/benchmark" "${common[@]}" -DBENCHMARK_ENABLE_TESTING=OFF \
  -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DCMAKE_CXX_FLAGS=-fexceptions \
  -DGIT_VERSION=1.7.1 >/dev/null # Debian takes the version from its packaging, not from git
cmake --build "$build/benchmark" -j"${JOBS:-6}" >/dev/null
cmake --install "$build/benchmark" >/dev/null

# CLI11 is headers only: Debian's headers, with a package file that points at this copy.
mkdir -p "$prefix/include" "$prefix/lib/cmake/CLI11"
cp -r /usr/include/CLI "$prefix/include/"
cat >"$prefix/lib/cmake/CLI11/CLI11Config.cmake" <<'CONFIG'
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
set(CLI11_FOUND TRUE)
CONFIG
echo "$prefix"
