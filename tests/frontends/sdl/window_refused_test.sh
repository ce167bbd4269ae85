#!/usr/bin/env bash
# A display whose visual the window cannot draw into (an 8-bit X screen): the run does not start, and says
# that no display can be opened, with SDL's reason.
# Usage: window_refused_test.sh SCREENDEMO WORK_DIR
set -uo pipefail
demo=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$here/x_display.sh"
start_xvfb 640x480 8

timeout 20 "$demo" --record refused.gif </dev/null >demo.out 2>demo.err
code=$?
[ "$code" = 1 ] || fail "on an 8-bit display: exit status $code, not 1: $(cat demo.err)"
grep -Eq '^screendemo: no display to open a window on \([^)]+\); run it without one with --headless' demo.err ||
  fail "on an 8-bit display the message is not that no display can be opened, with its reason: $(cat demo.err)"
[ -e refused.gif ] && fail "a recording was left by a run that did not start"

[ "$failures" = 0 ] && echo "window refused test passed"
[ "$failures" = 0 ]
