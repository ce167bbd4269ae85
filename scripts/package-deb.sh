#!/usr/bin/env bash
# Makes the Debian package of calcscreen with CPack: a Release build for the prefix /usr in build/deb, without
# tests, then build/deb/calcscreen_VERSION_ARCH.deb (the static libraries, headers, CMake and pkg-config
# files, fonts, fontc, the demos and calcplot). Prints the package's path. Install it with
# apt install ./build/deb/calcscreen_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/builds.sh
build=build/deb
cmake --preset deb >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null
rm -f "$build"/calcscreen_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$root/$build"/calcscreen_*.deb
