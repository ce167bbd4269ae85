# Shared by the window test scripts (sourced): a virtual X display of their own, screendemo started on it,
# and its window's pixels checked against snapshots. The script sets demo, capture and compare (the programs)
# and is in its work directory.
skip=77
xvfb= demo_pid=
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "${window_manager_pid:-}" ] && kill "$window_manager_pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Starts Xvfb with one screen of the size given (WIDTHxHEIGHT), of 24 bits a pixel or the depth given second,
# on a free display number and points DISPLAY at it; ends the script with the skip code when Xvfb is missing
# or cannot start.
start_xvfb() {
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb or xdotool is not installed (scripts/install-deps.sh installs them)"
    exit $skip
  fi
  Xvfb -displayfd 3 -screen 0 "${1}x${2:-24}" -nolisten tcp 3>display.txt 2>xvfb.log &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s display.txt ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s display.txt ]; then
    echo "SKIP: Xvfb could not start:"; cat xvfb.log
    exit $skip
  fi
  export DISPLAY=":$(head -n1 display.txt)"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# Starts screendemo (or another program: PROGRAM=...) with the given options and waits for its window; sets
# demo_pid and window.
start_demo() {
  "${PROGRAM:-$demo}" "$@" >demo.out 2>demo.err &
  demo_pid=$!
  # xdotool ends with an X error when a window it looks at goes away meanwhile (a window manager's frame of
  # an earlier program): it is asked again until 20 s have passed.
  window=
  local deadline=$((SECONDS + 20))
  while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
    window=$(timeout $((deadline - SECONDS)) xdotool search --sync --onlyvisible --pid "$demo_pid" 2>/dev/null |
      head -n1)
    [ -n "$window" ] || sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "FAIL: no window appeared"; cat demo.err
    kill -0 "$xvfb" 2>/dev/null || { echo "the X server had ended:"; cat xvfb.log; }
    exit 1
  fi
}

wait_for_file() {
  for _ in $(seq 400); do
    [ -e "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# Presses PrintScreen in the demo's window and sets shot to the screenshot it saved (empty when none came).
press_print_screen() {
  xdotool windowfocus --sync "$window"
  xdotool key Print
  for _ in $(seq 100); do
    compgen -G "screendemo-*.png" >/dev/null && break
    sleep 0.05
  done
  shot=$(compgen -G "screendemo-*.png" | head -n1)
}

# The width x height of the last capture.
capture_size() { head -c 32 capture.ppm | sed -n 2p | tr ' ' x; }

# The window must come to show the snapshot at this scale (it refreshes right after the snapshot is saved).
# An optional fourth argument "aspect" expects dots 1.2 times as high as wide; SIZE=WxH also expects the
# window to be that big.
expect_window_shows() {
  local snapshot=$1 scale=$2 what=$3 mode=${4:-}
  wait_for_file "$snapshot" || { fail "$what: $snapshot was never written"; return; }
  for _ in $(seq 100); do
    if "$capture" "$window" capture.ppm 2>compare.err; then
      if [ -n "${SIZE:-}" ] && [ "$(capture_size)" != "$SIZE" ]; then
        echo "the window is $(capture_size), not $SIZE" >compare.err
      else
        "$compare" capture.ppm "$snapshot" "$scale" $mode 2>compare.err && return
      fi
    fi
    sleep 0.1
  done
  fail "$what: the window does not show $snapshot at scale $scale $mode: $(cat compare.err)"
}

# Waits up to 20 s for the demo to end; sets code to its exit code ("hung" when it did not end).
wait_for_demo_end() {
  code=hung
  for _ in $(seq 200); do
    kill -0 "$demo_pid" 2>/dev/null || { wait "$demo_pid"; code=$?; break; }
    sleep 0.1
  done
  [ "$code" = hung ] || demo_pid=
}
