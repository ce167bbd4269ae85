#!/usr/bin/env bash
# screendemo in a real window under a window manager (openbox) on a virtual X display: the default scale,
# fullscreen from the start and toggled with Alt+Enter, and the 4:3 picture of --aspect. Each time the window
# must show exactly the snapshot's dots at the whole-number scale its size allows, centred on black. Last,
# under Debian's own openbox configuration, which takes PrintScreen, Ctrl+F5 saves the screenshot.
# Usage: window_manager_test.sh SCREENDEMO X_CAPTURE COMPARE_CAPTURE WORK_DIR
set -uo pipefail
demo=$1 capture=$2 compare=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$here/x_display.sh"

if ! command -v openbox >/dev/null || ! command -v xprop >/dev/null; then
  echo "SKIP: openbox or xprop is not installed (scripts/install-deps.sh installs them)"
  exit $skip
fi

# The default scale is the largest whole number s for which the picture, 320 s wide and 200 s high (240 s
# with --aspect), takes at most 9/10 of the desktop's usable width and height. On this 1280 x 1024 screen
# without panels: min(1152 / 320, 921.6 / 200) = 3.6 gives 3, and min(3.6, 921.6 / 240 = 3.84) gives 3 with
# --aspect. Fullscreen shows the largest scale that fits the whole screen: min(1280 / 320, 1024 / 200) = 4,
# and min(4, 1024 / 240 = 4.27) = 4 with --aspect. (On a screen where the rule gives 2, the window's
# fallback when the desktop's size is unknown, a broken rule would go unnoticed.)
start_xvfb 1280x1024
# Openbox with a configuration of its own that binds no keys (Debian's takes PrintScreen for itself).
mkdir -p config/openbox cache
echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >config/openbox/rc.xml
XDG_CONFIG_HOME=$PWD/config XDG_CACHE_HOME=$PWD/cache openbox --sm-disable >openbox.log 2>&1 &
window_manager_pid=$!
# Openbox publishes the usable area once it manages the screen (within 30 s even on a loaded machine); the
# default scale is worked out from it.
for _ in $(seq 300); do
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q = && break
  kill -0 "$window_manager_pid" 2>/dev/null || break
  sleep 0.1
done
if ! xprop -root _NET_WORKAREA 2>/dev/null | grep -q =; then
  echo "SKIP: openbox could not start:"; cat openbox.log
  exit $skip
fi

alt_enter() {
  xdotool windowfocus --sync "$window"
  xdotool key alt+Return
}
stop_demo() {
  kill "$demo_pid" 2>/dev/null
  wait "$demo_pid" 2>/dev/null
  demo_pid=
}

# --- the default window, into fullscreen and back with Alt+Enter --------------------------------------------
start_demo --snapshots shots
SIZE=960x600 expect_window_shows shots/000.png 3 "default window"
alt_enter
SIZE=1280x1024 expect_window_shows shots/000.png 4 "fullscreen by Alt+Enter"
xdotool key x
SIZE=1280x1024 expect_window_shows shots/001.png 4 "drawing in fullscreen"
alt_enter
SIZE=960x600 expect_window_shows shots/001.png 3 "out of fullscreen by Alt+Enter"
# Alt+Enter is no key for the program: a 13 would have ended the wait at snapshot 001 (and saved 002) in the
# same round of events that started the toggle, before the window manager resized the window.
[ -e shots/002.png ] && fail "Alt+Enter was read as a key"
stop_demo

# --- --fullscreen starts in fullscreen; Alt+Enter leaves it for the default window ----------------------------
start_demo --fullscreen --snapshots full
SIZE=1280x1024 expect_window_shows full/000.png 4 "--fullscreen"
alt_enter
SIZE=960x600 expect_window_shows full/000.png 3 "out of --fullscreen by Alt+Enter"
stop_demo

# --- --aspect: each dot 1.2 times as high as wide, window rows repeating dot rows by nearest neighbour ------
# (3.6 rows a dot in the window, 4.8 in fullscreen); the snapshots and PrintScreen's picture record it in pHYs.
start_demo --aspect --snapshots tall
SIZE=960x720 expect_window_shows tall/000.png 3 "--aspect window" aspect
press_print_screen
if [ -z "$shot" ]; then
  fail "PrintScreen saved no screenshot with --aspect"
else
  "$compare" capture.ppm "$shot" 3 aspect 2>compare.err || fail "PrintScreen with --aspect: $(cat compare.err)"
fi
alt_enter
SIZE=1280x1024 expect_window_shows tall/000.png 4 "--aspect in fullscreen" aspect
stop_demo

# --- Debian's own openbox configuration takes PrintScreen for itself: Ctrl+F5 still saves ---------------------
stock=/etc/xdg/openbox/rc.xml
if [ -r "$stock" ] && grep -q 'keybind key="Print"' "$stock"; then
  mkdir -p stock/openbox
  cp "$stock" stock/openbox/rc.xml
  old_manager=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)
  XDG_CONFIG_HOME=$PWD/stock XDG_CACHE_HOME=$PWD/cache openbox --replace --sm-disable >openbox-stock.log 2>&1 &
  window_manager_pid=$!
  for _ in $(seq 300); do
    manager=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)
    [ -n "$manager" ] && [ "$manager" != "$old_manager" ] && break
    sleep 0.1
  done
  rm -f screendemo-*.png
  start_demo --snapshots stock-shots
  wait_for_file stock-shots/000.png || fail "under the stock configuration: no snapshot"
  xdotool windowfocus --sync "$window"
  xdotool key Print
  sleep 0.5
  compgen -G "screendemo-*.png" >/dev/null && echo "note: the stock configuration left PrintScreen to the program"
  rm -f screendemo-*.png
  # Without scrot installed openbox may answer PrintScreen with a message window: give the focus back.
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key ctrl+F5
  for _ in $(seq 100); do
    compgen -G "screendemo-*.png" >/dev/null && break
    sleep 0.05
  done
  shot=$(compgen -G "screendemo-*.png" | head -n1)
  if [ -z "$shot" ]; then
    fail "Ctrl+F5 under Debian's openbox configuration saved no screenshot"
  else
    cmp -s "$shot" stock-shots/000.png || fail "Ctrl+F5 under Debian's openbox: $shot is not the screen"
  fi
  sleep 0.5
  [ -e stock-shots/001.png ] && fail "under Debian's openbox a screenshot key was read as a key"
  stop_demo
else
  echo "note: no Debian openbox configuration binding PrintScreen; its case is left out"
fi

[ "$failures" = 0 ] && echo "window manager test passed"
[ "$failures" = 0 ]
