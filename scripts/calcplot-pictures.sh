#!/usr/bin/env bash
# Draws the calcplot pictures in docs/ from headless runs with key scripts: a trace, the view-window editor
# while a value is typed, the table, a parametric and a polar graph traced along t, and a shaded integral;
# each also three times the size (-3x), as the README shows it. Run it after a change to calcplot or the
# fonts.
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
run calcplot-2-window.png "W\0P\r*2" "${window[@]}" "${functions[@]}"
run calcplot-3-table.png "T\0P\0P" --window "-3,3,0.5,-2,2,0.5" "${functions[@]}"
run calcplot-4-parametric.png "\0M\0M\0M\0M\0M\0M" --mode parametric --window "-3.1,3.1,1,-1.5,1.5,0.5" --grid \
  "cos(t),sin(t)" "2.5cos(3t),1.2sin(2t)"
run calcplot-5-polar.png "\0M\0M\0M\0M\0M\0M\0M\0M\0M" --mode polar --window "-2.5,3.6,1,-1.5,1.5,0.5,0,2pi,pi/60" \
  "1+cos(t)" "sin(2t)"
run calcplot-6-integral.png "\0M\0HC7-3\r2.5\r" "${window[@]}" "${functions[@]}"
echo "Pictures written to docs/: calcplot-1-trace.png ... calcplot-6-integral.png, and -3x copies"
