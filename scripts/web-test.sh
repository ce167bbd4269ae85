#!/usr/bin/env bash
# The web pages in Debian's headless chromium (tests/frontends/web): builds the pages (build/wasm, folder build/web),
# the desktop programs whose headless snapshots they are compared with and the checker of recordings
# (build/release), installs puppeteer-core from tests/frontends/web/package-lock.json, and runs node's test runner on
# tests/frontends/web.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/builds.sh
configure_native
cmake --build "$native" --target screendemo modedemo calcplot gif_snapshots -j"$jobs" >/dev/null
configure_wasm
cmake --build "$wasm" --target screendemo_page modedemo_page calcplot_page missing_font_page -j"$jobs" >/dev/null

# The static site, served by the tests from a sub-path.
site=$(scripts/build-site.sh "$root/build/site-test")

# puppeteer-core drives the chromium installed here; it downloads no browser.
(cd tests/frontends/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)

CALCSCREEN_WEB_DIR=$root/build/web CALCSCREEN_MISSING_FONT_DIR=$root/$wasm/web-missing-font \
  CALCSCREEN_NATIVE_DEMOS=$root/$native/demos CALCSCREEN_GIF_SNAPSHOTS=$root/$native/tests/record/gif_snapshots \
  CALCSCREEN_NATIVE_CALCPLOT=$root/$native/apps/calcplot/calcplot CALCSCREEN_SITE_DIR=$site \
  node --test tests/frontends/web/
