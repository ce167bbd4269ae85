#!/usr/bin/env bash
# Draws the glyph sheets in docs/ from the font sources with fontc; run it after changing a font.
# Usage: scripts/font-sheets.sh [build-directory]   (default build/font-sheets)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/font-sheets}

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target fontc -j"$(nproc)" >/dev/null
fontc="$build/tools/fontc/fontc"

mkdir -p docs
"$fontc" sheet fonts/textfont.txt --scale 4 -o docs/textfont-sheet.png
"$fontc" sheet fonts/grtext.txt --scale 4 -o docs/grtext-sheet.png
"$fontc" sheet fonts/grtext.txt --scale 4 --layout pane -o docs/grtext-pane-sheet.png
"$fontc" sheet fonts/matrix.txt --scale 4 -o docs/matrix-sheet.png
echo "Glyph sheets written to docs/: textfont-sheet.png grtext-sheet.png grtext-pane-sheet.png matrix-sheet.png"
