#!/usr/bin/env bash
# calcplot in a real window on a virtual X display: keys pressed in the window (an arrow, zoom, the table,
# Esc) give the same screens as the same keys read headless, and the window shows each of them.
# Usage: calcplot_window_test.sh CALCPLOT X_CAPTURE COMPARE_CAPTURE WORK_DIR
set -uo pipefail
calcplot=$1 capture=$2 compare=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
demo=$calcplot
source "$here/x_display.sh"
start_xvfb 1280x1024

functions=('sin(x)' 'x^2/4-1')
# The same keys headless: Right is 0 and its scan code 77 ('M'), then zoom in, the table, Esc.
printf '\000M+T\033' | "$calcplot" --headless --snapshots headless --window -6.3,6.3,1,-2,2,0.5 "${functions[@]}" \
  >headless.out 2>&1 || fail "the headless run failed: $(cat headless.out)"

# A snapshot is saved before every read: Right, two keys, is read twice (001 is still the first screen).
start_demo --scale 2 --snapshots shots --window -6.3,6.3,1,-2,2,0.5 "${functions[@]}"
expect_window_shows shots/000.png 2 "two graphs"
for step in Right:002 plus:003 t:004; do
  xdotool windowfocus --sync "$window"
  xdotool key "${step%%:*}"
  expect_window_shows "shots/${step##*:}.png" 2 "after ${step%%:*}"
done
xdotool windowfocus --sync "$window"
xdotool key Escape
wait_for_demo_end
[ "$code" = 0 ] || fail "Esc ended calcplot with $code, not 0"

for picture in 000 001 002 003 004; do
  cmp -s "shots/$picture.png" "headless/$picture.png" ||
    fail "in the window, screen $picture differs from the headless run's"
done
[ -e shots/005.png ] && fail "the window run read a key after Esc"

[ "$failures" = 0 ] && echo "calcplot window test passed"
[ "$failures" = 0 ]
