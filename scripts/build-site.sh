#!/usr/bin/env bash
# Makes the static web site: one folder with the index, every page (the demos and calcplot), their scripts
# and modules, the icons, the manifests and the service worker, every address in it relative, so that it
# serves from any path of any static server. Installs what the pages need first.
# Usage: scripts/build-site.sh [FOLDER]   (default build/site; a FOLDER of yours must be new or empty)
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  site=$1
  [[ $site == /* ]] || site=$caller/$site
else
  site=$PWD/build/site
fi
if [ $# -gt 0 ] && [ -e "$site" ] && { [ ! -d "$site" ] || [ -n "$(ls -A "$site")" ]; }; then
  echo "error: $site exists and is not an empty folder; name a new one (the site's files are not mixed with others)" >&2
  exit 1
fi
scripts/install-deps.sh web
. scripts/lib/builds.sh
configure_wasm
cmake --build "$wasm" --target screendemo_page modedemo_page calcplot_page -j"$jobs" >/dev/null
[ $# -gt 0 ] || rm -rf "$site" # the default folder is this script's own
mkdir -p "$site"
cp -R "$root/build/web/." "$site/"
echo "$site"
