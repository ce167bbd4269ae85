#!/usr/bin/env bash
# Makes the static web site: one folder with the index, every page (the demos and calcplot), their scripts
# and modules, the icons, the manifests and the service worker, every address in it relative, so that it
# serves from any path of any static server. Installs what the pages need first.
# Usage: scripts/build-site.sh [FOLDER]   (default build/site; a folder may be new, empty or an earlier
# site, whose files the new ones replace; one that holds anything else is refused as it is)
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  site=$1
  [[ $site == /* ]] || site=$caller/$site
else
  site=$PWD/build/site
fi
if [ -e "$site" ] && [ ! -d "$site" ]; then
  echo "error: $site exists and is no folder; name a new one" >&2
  exit 1
fi
scripts/install-deps.sh web
. scripts/lib/builds.sh
configure_wasm
cmake --build "$wasm" --target screendemo_page modedemo_page calcplot_page -j"$jobs" >/dev/null
# A folder that holds anything but the site's own files (an earlier site, which the copy replaces) is
# refused: nothing of anybody else's is overwritten or taken away.
if [ -d "$site" ]; then
  for entry in "$site"/* "$site"/.[!.]* "$site"/..?*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    name=$(basename "$entry")
    if [ ! -f "$root/build/web/$name" ] || [ ! -f "$entry" ] || [ -L "$entry" ]; then
      echo "error: $site holds $name, which is no file of the site; name a new or empty folder" >&2
      exit 1
    fi
  done
fi
mkdir -p "$site"
cp -R "$root/build/web/." "$site/"
echo "$site"
