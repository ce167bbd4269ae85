#!/usr/bin/env bash
# Draws the pictures in docs/ that the READMEs show; run it after a change to the fonts, the demos, calcplot
# or the web page. Usage: scripts/pictures.sh [WHAT...]   (default: all of them)
#   fonts      the glyph sheets, drawn by fontc from the font sources
#   demo       three pictures of a headless screendemo run with the key script of scripts/run-demo.sh: the
#              glyph sheet, the curve and the text screen (the snapshots before the first, second and sixth
#              key)
#   recording  the same run recorded (each frame shown for a second, the last for two)
#   calcplot   headless calcplot runs: a trace, the view-window editor while a value is typed, the table, a
#              parametric and a polar graph traced along t, and a shaded integral
#   web        the web page: screendemo in headless chromium with its keypad shown, after its first key
# The pictures of runs also get copies three times the size (-3x), each dot a 3 x 3 square (nearest
# neighbour), so that 320 x 200 dots read on a current screen: netpbm scales PNGs, gifsicle recordings,
# either installed from Debian's packages when missing. The programs are built with the preset "pictures"
# (build/pictures), the web page with "wasm". CALCSCREEN_JOBS sets the parallel jobs (default: the number of
# processors).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/builds.sh
build=build/pictures
all=(fonts demo recording calcplot web)

# The targets built in build/pictures.
build_programs() {
  cmake --preset pictures >/dev/null
  cmake --build "$build" --target "$@" -j"$jobs" >/dev/null
}

need_picture_tools() {
  local missing=()
  command -v pamenlarge >/dev/null 2>&1 || missing+=(netpbm)
  command -v gifsicle >/dev/null 2>&1 || missing+=(gifsicle)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing ${missing[*]} for the pictures' scaled copies"
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null
  else
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null
  fi
}

# three_times PICTURE: PICTURE (a .png or .gif) scaled three times into PICTURE's name with -3x before its
# extension, written beside it and renamed.
three_times() {
  local picture=$1
  local copy="${picture%.*}-3x.${picture##*.}"
  local partial
  partial=$(mktemp "$(dirname "$copy")/.$(basename "$copy").XXXXXX")
  if [ "${picture##*.}" = gif ]; then
    gifsicle --resize-method sample --scale 3 "$picture" >"$partial"
  else
    pngtopam "$picture" | pamenlarge 3 | pnmtopng -compression 9 >"$partial" 2>/dev/null
  fi
  chmod 644 "$partial"
  mv "$partial" "$copy"
}

pictures_fonts() {
  build_programs fontc
  local fontc=$build/tools/fontc/fontc
  "$fontc" sheet fonts/textfont.txt --scale 4 -o docs/textfont-sheet.png
  "$fontc" sheet fonts/grtext.txt --scale 4 -o docs/grtext-sheet.png
  "$fontc" sheet fonts/grtext.txt --scale 4 --layout pane -o docs/grtext-pane-sheet.png
  "$fontc" sheet fonts/matrix.txt --scale 4 -o docs/matrix-sheet.png
  echo "Glyph sheets written to docs/: textfont-sheet.png grtext-sheet.png grtext-pane-sheet.png matrix-sheet.png"
}

# The key script of scripts/run-demo.sh: a key for the glyph sheet; "a b" for another pass of the text loop;
# Enter Enter to leave it; a line.
demo_keys() { printf 'xab\n\nhello\n'; }

pictures_demo() {
  build_programs screendemo
  local snapshots
  snapshots=$(mktemp -d "$build/snapshots.XXXXXX")
  demo_keys | "$build/demos/screendemo" --headless --snapshots "$snapshots" >/dev/null
  for picture in 000:run-1-glyphs 001:run-2-curve 005:run-3-text; do
    cp "$snapshots/${picture%%:*}.png" "docs/${picture##*:}.png"
    three_times "docs/${picture##*:}.png"
  done
  rm -rf "$snapshots"
  echo "Pictures written to docs/: run-1-glyphs.png run-2-curve.png run-3-text.png, and -3x copies"
}

pictures_recording() {
  build_programs screendemo
  demo_keys | "$build/demos/screendemo" --headless --record docs/screendemo-run.gif --frame-delay 1000 >/dev/null
  three_times docs/screendemo-run.gif
  echo "Recording written: docs/screendemo-run.gif ($(stat -c %s docs/screendemo-run.gif) bytes), and a -3x copy"
}

# calcplot_picture PICTURE KEYS ARGUMENTS...: calcplot's screenshot after KEYS (printf's %b escapes).
calcplot_picture() {
  local picture=$1 keys=$2
  shift 2
  printf '%b' "$keys" | "$build/apps/calcplot/calcplot" --headless --screenshot "docs/$picture" "$@"
  three_times "docs/$picture"
}

pictures_calcplot() {
  build_programs calcplot
  local functions=("sin(x)" "x^2/4-1") window=(--window "-6.3,6.3,1,-2,2,0.5" --grid)
  calcplot_picture calcplot-1-trace.png "\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M\0M" "${window[@]}" "${functions[@]}"
  calcplot_picture calcplot-2-window.png "W\0P\r*2" "${window[@]}" "${functions[@]}"
  calcplot_picture calcplot-3-table.png "T\0P\0P" --window "-3,3,0.5,-2,2,0.5" "${functions[@]}"
  calcplot_picture calcplot-4-parametric.png "\0M\0M\0M\0M\0M\0M" --mode parametric \
    --window "-3.1,3.1,1,-1.5,1.5,0.5" --grid "cos(t),sin(t)" "2.5cos(3t),1.2sin(2t)"
  calcplot_picture calcplot-5-polar.png "\0M\0M\0M\0M\0M\0M\0M\0M\0M" --mode polar \
    --window "-2.5,3.6,1,-1.5,1.5,0.5,0,2pi,pi/60" "1+cos(t)" "sin(2t)"
  calcplot_picture calcplot-6-integral.png "\0M\0HC7-3\r2.5\r" "${window[@]}" "${functions[@]}"
  echo "Pictures written to docs/: calcplot-1-trace.png ... calcplot-6-integral.png, and -3x copies"
}

pictures_web() {
  configure_wasm
  cmake --build "$wasm" --target screendemo_page -j"$jobs" >/dev/null
  (cd tests/frontends/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  node scripts/lib/web-picture.js build/web docs/web-page.png >/dev/null
  echo "Picture of the web page written: docs/web-page.png"
}

what=("$@")
[ ${#what[@]} -eq 0 ] && what=("${all[@]}")
for name in "${what[@]}"; do
  if ! declare -F "pictures_$name" >/dev/null; then
    echo "error: no pictures named '$name'; the pictures are: ${all[*]}" >&2
    exit 2
  fi
done
need_picture_tools
mkdir -p docs "$build"
for name in "${what[@]}"; do
  "pictures_$name"
done
