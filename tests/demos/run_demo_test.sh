#!/usr/bin/env bash
# The headless path of scripts/run-demo.sh on an already built tree: it must run the key script to the end,
# leave one snapshot per wait in the folder named relative to where it was started, name each, replace an
# earlier run's snapshots and refuse a folder holding anything else, leaving it as it was.
# Usage: run_demo_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source_dir=$1 build_dir=$2 work=$3
rm -rf "$work"
mkdir -p "$work/caller"
run_demo() {
  (cd "$work/caller" && env -u DISPLAY -u WAYLAND_DISPLAY CALCSCREEN_BUILD_DIR="$build_dir" \
    CALCSCREEN_SNAPSHOTS=shots "$source_dir/scripts/run-demo.sh" 2>&1)
}
check_snapshots() {
  local output=$1 n file
  # The glyph sheet, two passes of two keys each, the line.
  for n in 000 001 002 003 004 005; do
    file=$work/caller/shots/$n.png
    [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "FAIL: $file is no PNG"; exit 1; }
    echo "$output" | grep -q "$file" || { echo "FAIL: the script does not say where $file is"; exit 1; }
  done
  [ ! -e "$work/caller/shots/006.png" ] || { echo "FAIL: more snapshots than waits"; exit 1; }
}

output=$(run_demo) || { echo "$output"; echo "FAIL: run-demo.sh failed"; exit 1; }
echo "$output" | tail -n 8
check_snapshots "$output"

# A second run over the first one's snapshots replaces them.
echo stale >"$work/caller/shots/007.png"
output=$(run_demo) || { echo "$output"; echo "FAIL: run-demo.sh failed over an earlier run's snapshots"; exit 1; }
check_snapshots "$output"
[ ! -e "$work/caller/shots/007.png" ] || { echo "FAIL: an earlier run's snapshot was left"; exit 1; }

# A folder that holds anything else is refused and left as it was.
echo "keep me" >"$work/caller/shots/notes.txt"
if output=$(run_demo); then
  echo "$output"
  echo "FAIL: run-demo.sh used a folder holding a file of the user's"
  exit 1
fi
echo "$output" | grep -q "notes.txt" || { echo "$output"; echo "FAIL: the refusal does not name the file"; exit 1; }
[ "$(cat "$work/caller/shots/notes.txt")" = "keep me" ] && [ -f "$work/caller/shots/000.png" ] ||
  { echo "FAIL: the refused folder was changed"; exit 1; }
echo "PASS"
