#!/usr/bin/env bash
# screendemo in a real window on a virtual X display: typed keys, the window's pixels against the headless
# snapshots, idle CPU, resizing, and closing the window.
# Usage: window_test.sh SCREENDEMO X_CAPTURE X_CLOSE COMPARE_CAPTURE SLOW_DRAWING WORK_DIR
set -uo pipefail
demo=$1 capture=$2 close=$3 compare=$4 slow=$5 work=$6
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$here/x_display.sh"
start_xvfb 1280x1024

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# --- a run stepped through with the keyboard -----------------------------------------------------------
start_demo --scale 2 --snapshots shots
expect_window_shows shots/000.png 2 "glyph sheet"

# Waiting for a key must sleep: CPU time over 3 idle seconds well under 10% of them.
ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks "$demo_pid")
sleep 3
after=$(cpu_ticks "$demo_pid")
used=$((after - before))
echo "idle CPU: $used ticks in 3 s at $ticks_per_second ticks/s"
[ "$used" -lt $((3 * ticks_per_second / 10)) ] || fail "busy while waiting: $used ticks in 3 s"

# PrintScreen saves a screenshot named after the program into the current directory and says so.
press_print_screen
if [ -z "$shot" ]; then
  fail "PrintScreen saved no screenshot"
else
  grep -q "$shot" demo.err || fail "PrintScreen did not say where $shot is: $(cat demo.err)"
  cmp -s "$shot" shots/000.png || fail "$shot is not the screen of snapshot 000"
fi

# A second PrintScreen, as a rule in the same second: the next free name, the same picture, and the run goes on.
xdotool key Print
for _ in $(seq 100); do
  [ "$(compgen -G "screendemo-*.png" | wc -l)" -ge 2 ] && break
  sleep 0.05
done
shots=$(compgen -G "screendemo-*.png" | wc -l)
[ "$shots" = 2 ] || fail "two PrintScreens saved $shots screenshots"
for picture in $(compgen -G "screendemo-*.png"); do
  cmp -s "$picture" shots/000.png || fail "$picture is not the screen of snapshot 000"
done

# Ctrl+F5 saves one too, for desktops that take PrintScreen for themselves. Neither key reaches the program:
# as keys they would end the wait at the glyph sheet, and snapshot 001 would follow.
earlier_shots=$(compgen -G "screendemo-*.png")
xdotool key ctrl+F5
second_shot=
for _ in $(seq 100); do
  second_shot=$(compgen -G "screendemo-*.png" | grep -vxF "$earlier_shots" | head -n1)
  [ -n "$second_shot" ] && break
  sleep 0.05
done
if [ -z "$second_shot" ]; then
  fail "Ctrl+F5 saved no screenshot"
else
  grep -q "$second_shot" demo.err || fail "Ctrl+F5 did not say where $second_shot is: $(cat demo.err)"
  cmp -s "$second_shot" shots/000.png || fail "$second_shot is not the screen of snapshot 000"
fi
sleep 0.5
[ -e shots/001.png ] && fail "a screenshot key was read as a key"

xdotool key x
expect_window_shows shots/001.png 2 "curve and first text pass"

# Whole-number scaling, centred on black, worked out again after a resize.
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 1000 700
expect_window_shows shots/001.png 3 "resized window"

xdotool key Return Return
expect_window_shows shots/003.png 3 "text with the final A"
xdotool windowsize --sync "$window" 640 400
expect_window_shows shots/003.png 2 "window made smaller again"
xdotool type ok
xdotool key Return
wait_for_demo_end
[ "$code" = 0 ] || fail "the run stepped to its end exited with $code"
[ -e shots/004.png ] && fail "more snapshots than reads"
# What the window showed is what a headless run with the same keys draws.
printf 'x\n\nok\n' | "$demo" --headless --snapshots headless >/dev/null 2>&1 || fail "headless run failed"
for n in 000 001 002 003; do
  cmp -s "shots/$n.png" "headless/$n.png" || fail "snapshot $n of the window run differs from the headless one"
done

# --- a scale larger than the desktop is held to the largest that fits, with a note ---------------------------
# On this 1280 x 1024 screen: min(1280 / 320, 1024 / 200) = 4.
rm -rf shots
start_demo --scale 64 --snapshots shots
SIZE=1280x800 expect_window_shows shots/000.png 4 "--scale 64"
grep -q -- "--scale 64 does not fit the desktop; the window opens at --scale 4" demo.err ||
  fail "--scale 64 gave no note: $(cat demo.err)"
[ "$(wc -l <demo.err)" = 1 ] || fail "more than one line for the held scale: $(cat demo.err)"
kill "$demo_pid"
wait "$demo_pid" 2>/dev/null
demo_pid=

# --- closing the window ends the program with 0, whatever it waits for -------------------------------------
for round in 1 2 3; do
  rm -rf shots
  start_demo --scale 1 --snapshots shots
  wait_for_file shots/000.png || fail "close round $round: no snapshot"
  if [ "$round" = 3 ]; then
    xdotool windowfocus --sync "$window"
    xdotool key x Return Return
    wait_for_file shots/003.png || fail "close round $round: the line was not reached"
  fi
  "$close" "$window" || fail "close round $round: cannot send WM_DELETE_WINDOW"
  wait_for_demo_end
  [ "$code" = 0 ] || { fail "close round $round: exit code $code"; cat demo.err; }
done

# --- during long drawing the window shows progress, and closing it ends the program at once ---------------
PROGRAM=$slow start_demo
sleep 0.5
"$capture" "$window" early.ppm
sleep 0.7
"$capture" "$window" later.ppm
cmp -s early.ppm later.ppm && fail "the window was not refreshed while the program drew"
"$close" "$window"
wait_for_demo_end
[ "$code" = 0 ] || fail "closing during drawing: exit code $code"
grep -q drawn demo.out && fail "closing during drawing did not end the program at once"

[ "$failures" = 0 ] && echo "window test passed"
[ "$failures" = 0 ]
