#!/usr/bin/env bash
# Draws the three calcplot pictures in docs/ from headless runs with key scripts: a trace, the view-window
# editor while a value is typed, and the table; each also three times the size (-3x), as the README shows
# it. Run it after a change to calcplot or the fonts.
# Usage: scripts/calcplot-pictures.sh [build-directory]   (default build/calcplot-pictures)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/calcplot-pictures}
source scripts/picture-copies.sh
need_picture_tools
picture_program "$build" calcplot
calcplot="$build/apps/calcplot/calcplot"

run() { # picture, keys, arguments...
  local picture=$1 keys=$2
  shift 2
  printf '%b' "$keys" | "$calcplot" --headless --screenshot "docs/$picture" "$@"
  three_times "docs/$picture"
}
mkdir -p docs
functions=("sin(x)" "x^2/4-1")
window=(--window "-6.3,6.3,1,-2,2,0.5" --grid)
run calcplot-1-trace.png "\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M" "${window[@]}" "${functions[@]}"
run calcplot-2-window.png "W\0P\r6.3*2" "${window[@]}" "${functions[@]}"
run calcplot-3-table.png "T\0P\0P" --window "-3,3,0.5,-2,2,0.5" "${functions[@]}"
echo "Pictures written to docs/: calcplot-1-trace.png calcplot-2-window.png calcplot-3-table.png, and -3x copies"
