#!/usr/bin/env bash
# Draws the README's three pictures of a demo run in docs/ from a headless screendemo run with the key
# script of scripts/run-demo.sh: the glyph sheet, the curve and the text screen (the snapshots before the
# first, second and sixth key), each also three times the size (-3x). Run it after a font or the demo
# changes. Usage: scripts/demo-pictures.sh [build-directory]   (default build/demo-pictures)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/demo-pictures}
source scripts/picture-copies.sh
need_picture_tools
picture_program "$build" screendemo

snapshots=$(mktemp -d "$build/snapshots.XXXXXX")
trap 'rm -rf "$snapshots"' EXIT
printf 'xab\n\nhello\n' | "$build/demos/screendemo" --headless --snapshots "$snapshots" >/dev/null
mkdir -p docs
for picture in 000:run-1-glyphs 001:run-2-curve 005:run-3-text; do
  cp "$snapshots/${picture%%:*}.png" "docs/${picture##*:}.png"
  three_times "docs/${picture##*:}.png"
done
echo "Pictures written to docs/: run-1-glyphs.png run-2-curve.png run-3-text.png, and -3x copies"
