#!/usr/bin/env bash
# The web pages in Debian's headless chromium (tests/web): builds the pages (build/wasm, folder build/web),
# the desktop demos whose headless snapshots they are compared with (build/release), installs
# puppeteer-core from tests/web/package-lock.json, and runs node's test runner on tests/web.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${CALCSCREEN_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # emcc's own JavaScript needs Debian's node modules

native=${CALCSCREEN_NATIVE_BUILD_DIR:-build/release}
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$native" --target screendemo modedemo -j"$jobs" >/dev/null

scripts/wasm-deps.sh >/dev/null
wasm=build/wasm
if [ ! -f "$wasm/CMakeCache.txt" ]; then
  cmake -S . -B "$wasm" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/emscripten.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCALCSCREEN_HOST_FONTC="$root/$native/tools/fontc/fontc" >/dev/null
fi
cmake "$wasm" -DCALCSCREEN_WEB_DIR="$root/build/web" >/dev/null
cmake --build "$wasm" --target screendemo_page modedemo_page missing_font_page -j"$jobs" >/dev/null

# puppeteer-core drives the chromium installed here; it downloads no browser.
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)

CALCSCREEN_WEB_DIR=$root/build/web CALCSCREEN_MISSING_FONT_DIR=$root/$wasm/web-missing-font \
  CALCSCREEN_NATIVE_DEMOS=$root/$native/demos node --test tests/web/
