#!/usr/bin/env bash
# Redraws docs/web-page.png, the README's picture of the web page, from a fresh build of the pages.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
scripts/wasm-deps.sh >/dev/null
wasm=build/wasm
if [ ! -f "$wasm/CMakeCache.txt" ]; then
  cmake -S . -B "$wasm" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/emscripten.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake "$wasm" -DCALCSCREEN_WEB_DIR="$PWD/build/web" >/dev/null
cmake --build "$wasm" --target screendemo_page -j"$(nproc)" >/dev/null
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node scripts/web-picture.js build/web docs/web-page.png
