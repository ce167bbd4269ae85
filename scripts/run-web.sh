#!/usr/bin/env bash
# Builds the demos' web pages (WebAssembly) into build/web/ and serves that folder on 127.0.0.1, printing
# the address to open. Installs what the machine lacks first.
# Usage: scripts/run-web.sh [PORT]   (default 8000; CALCSCREEN_WASM_BUILD_DIR picks another build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
if ! [[ $port =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "error: '$port' is no port number; give one from 1 to 65535 (default 8000)" >&2
  exit 2
fi
scripts/install-deps.sh
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # emcc's own JavaScript needs Debian's node modules
scripts/wasm-deps.sh >/dev/null

build=${CALCSCREEN_WASM_BUILD_DIR:-build/wasm}
web=$PWD/build/web
if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCALCSCREEN_WEB_DIR="$web" >/dev/null
else
  cmake "$build" -DCALCSCREEN_WEB_DIR="$web" >/dev/null
fi
cmake --build "$build" --target screendemo_page modedemo_page -j"$(nproc)"

echo "Serving $web"
echo "Open http://127.0.0.1:$port/ (screendemo.html, modedemo.html; add ?aspect=1 for the 4:3 picture). Ctrl+C stops."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web"
