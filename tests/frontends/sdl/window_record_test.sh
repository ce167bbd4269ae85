#!/usr/bin/env bash
# screendemo --record in a real window on a virtual X display: every picture a capture of the window shows
# is a frame of the recording, in order, the last one last; the delays follow the run's pace; closing the
# window, or SIGTERM, finishes the file; a file-size limit stops the run with a message.
# Usage: window_record_test.sh SCREENDEMO X_CAPTURE X_CLOSE COMPARE_CAPTURE GIF_CAPTURES SLOW_DRAWING WORK_DIR
set -uo pipefail
demo=$1 capture=$2 close=$3 compare=$4 frames=$5 slow=$6 work=$7
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$here/x_display.sh"
start_xvfb 1280x1024

now() { date +%s%N; }

# --- a run stepped through at a known pace --------------------------------------------------------------
started=$(now)
start_demo --scale 2 --snapshots shots --record run.gif
expect_window_shows shots/000.png 2 "glyph sheet"
seen=$(now) # the first frame was shown by now
cp capture.ppm sheet.ppm
sleep 2
xdotool key x
expect_window_shows shots/001.png 2 "curve and first text pass"
cp capture.ppm curve.ppm
sleep 1
xdotool key Return Return
expect_window_shows shots/003.png 2 "text with the final A"
cp capture.ppm final.ppm
xdotool type ok
xdotool key Return
wait_for_demo_end
ended=$(now)
[ "$code" = 0 ] || fail "the recorded run exited with $code: $(cat demo.err)"
[ -e run.gif ] || fail "no recording after the run"
ls -a | grep -q '^\.run\.gif\.' && fail "a temporary file was left beside the recording"
if "$frames" run.gif 2 sheet.ppm curve.ppm final.ppm >delays.txt 2>frames.err; then
  sheet_delay=$(sed -n 1p delays.txt)
  total=$(sed -n 's/^total //p' delays.txt)
  elapsed=$(((ended - started) / 10000000))
  shown=$(((ended - seen) / 10000000))
  echo "glyph sheet shown $sheet_delay/100 s; recording $total/100 s of a run of $elapsed/100 s," \
    "$shown/100 s of it after the glyph sheet was seen"
  [ "$sheet_delay" -ge 190 ] || fail "the glyph sheet, shown over 2 s, lasts $sheet_delay/100 s in the recording"
  [ "$total" -le "$elapsed" ] || fail "the recording ($total/100 s) is longer than the run ($elapsed/100 s)"
  [ "$total" -ge $((shown - 100)) ] ||
    fail "the recording ($total/100 s) is shorter than the $shown/100 s the window showed after the glyph sheet"
else
  fail "the recording does not hold what the window showed: $(cat frames.err)"
fi

# --- closing the window finishes the file ----------------------------------------------------------------
rm -rf shots
start_demo --scale 1 --snapshots shots --record closed.gif
expect_window_shows shots/000.png 1 "glyph sheet before closing"
cp capture.ppm before-close.ppm
"$close" "$window" || fail "cannot send WM_DELETE_WINDOW"
wait_for_demo_end
[ "$code" = 0 ] || fail "closing the recorded window: exit code $code"
"$frames" closed.gif 1 before-close.ppm >/dev/null 2>frames.err ||
  fail "the recording of the closed window: $(cat frames.err)"

# --- SIGTERM finishes the file too (a job started with & ignores SIGINT, so Ctrl+C is left to the terminal
# test) ----------------------------------------------------------------------------------------------------
rm -rf shots
start_demo --scale 1 --snapshots shots --record interrupted.gif
expect_window_shows shots/000.png 1 "glyph sheet before SIGTERM"
cp capture.ppm before-interrupt.ppm
kill -TERM "$demo_pid"
wait_for_demo_end
[ "$code" = 143 ] || fail "SIGTERM: exit status $code, not the signal's 143"
"$frames" interrupted.gif 1 before-interrupt.ppm >/dev/null 2>frames.err ||
  fail "the recording of the interrupted window: $(cat frames.err)"
ls -a | grep -q '^\.interrupted\.gif\.' && fail "a temporary file was left after SIGTERM"

# --- drawing that changes the screen every 15 ms, recorded as it goes -------------------------------------
PROGRAM=$slow start_demo drawing.gif
for _ in $(seq 200); do
  grep -q drawn demo.out && break
  sleep 0.05
done
grep -q drawn demo.out || fail "slow_drawing did not finish drawing"
sleep 0.3
"$capture" "$window" drawn.ppm || fail "cannot capture the drawn window"
xdotool windowfocus --sync "$window"
xdotool key x
wait_for_demo_end
[ "$code" = 0 ] || fail "the recorded drawing exited with $code: $(cat demo.err)"
if "$frames" drawing.gif 1 drawn.ppm >drawing.txt 2>frames.err; then
  count=$(sed -n 's/^frames //p' drawing.txt)
  total=$(sed -n 's/^total //p' drawing.txt)
  echo "drawing: $count frames over $total/100 s"
  # Its progress is recorded as the window showed it (the pace itself: gif_pacing_test).
  [ "$count" -ge 10 ] || fail "the drawing took only $count frames"
else
  fail "the recording of the drawing does not end with what the window showed: $(cat frames.err)"
fi

# --- a recording past the file-size limit stops the run, with SIGXFSZ at its default as the shell leaves it --
( ulimit -f 4 && exec "$slow" limited.gif ) >demo.out 2>demo.err &
demo_pid=$!
wait_for_demo_end
[ "$code" = 1 ] || fail "a recording past the file-size limit: exit status $code, not 1: $(cat demo.err)"
grep -q "cannot write recording limited.gif.*; the run stops" demo.err ||
  fail "a recording past the file-size limit does not say so: $(cat demo.err)"
[ -e limited.gif ] && fail "a recording past the file-size limit was left"
ls -a | grep -q '^\.limited\.gif\.' && fail "a temporary file was left after the file-size limit"

[ "$failures" = 0 ] && echo "window recording test passed"
[ "$failures" = 0 ]
