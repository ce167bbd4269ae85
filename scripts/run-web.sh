#!/usr/bin/env bash
# Builds the web pages of the demos and calcplot (WebAssembly) into build/web/ and serves that folder on
# 127.0.0.1, printing the address to open. Installs what the machine lacks first.
# Usage: scripts/run-web.sh [PORT]   (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
if ! [[ $port =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "error: '$port' is no port number; give one from 1 to 65535 (default 8000)" >&2
  exit 2
fi
scripts/install-deps.sh web
. scripts/lib/builds.sh
configure_wasm
web=$root/build/web
cmake --build "$wasm" --target screendemo_page modedemo_page calcplot_page -j"$jobs"

echo "Serving $web"
echo "Open http://127.0.0.1:$port/ (screendemo.html, modedemo.html, calcplot.html; add ?aspect=1 for the 4:3 picture). Ctrl+C stops."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web"
