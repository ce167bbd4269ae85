#!/usr/bin/env bash
# Records a headless run of screendemo, with the same key script as scripts/run-demo.sh, into
# docs/screendemo-run.gif (each frame shown for a second, the last for two), and a copy three times the size
# (docs/screendemo-run-3x.gif); run it after a font or the demo changes.
# Usage: scripts/record-demo.sh [build-directory]   (default build/record-demo)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/record-demo}
source scripts/picture-copies.sh
need_picture_tools
picture_program "$build" screendemo -DCMAKE_BUILD_TYPE=RelWithDebInfo

mkdir -p docs
# A key for the glyph sheet; "a b" for another pass of the text loop; Enter Enter to leave it; a line.
printf 'xab\n\nhello\n' |
  "$build/demos/screendemo" --headless --record docs/screendemo-run.gif --frame-delay 1000 >/dev/null
three_times docs/screendemo-run.gif
echo "Recording written: docs/screendemo-run.gif ($(stat -c %s docs/screendemo-run.gif) bytes)"
