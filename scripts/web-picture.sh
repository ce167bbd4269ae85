#!/usr/bin/env bash
# Redraws docs/web-page.png, the README's picture of the web page, from a fresh build of the pages.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/builds.sh
configure_wasm
cmake --build "$wasm" --target screendemo_page -j"$jobs" >/dev/null
(cd tests/frontends/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node scripts/web-picture.js build/web docs/web-page.png
