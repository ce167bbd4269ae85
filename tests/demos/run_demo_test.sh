#!/usr/bin/env bash
# The headless path of scripts/run-demo.sh on an already built tree: it must run the key script to the end
# and leave one snapshot per wait, naming each.
# Usage: run_demo_test.sh SOURCE_DIR BUILD_DIR SNAPSHOT_DIR
set -euo pipefail
source_dir=$1 build_dir=$2 snapshots=$3
output=$(env -u DISPLAY -u WAYLAND_DISPLAY CALCSCREEN_BUILD_DIR="$build_dir" CALCSCREEN_SNAPSHOTS="$snapshots" \
  "$source_dir/scripts/run-demo.sh" 2>&1) || { echo "$output"; echo "FAIL: run-demo.sh failed"; exit 1; }
echo "$output" | tail -n 8
# The glyph sheet, two passes of two keys each, the line.
for n in 000 001 002 003 004 005; do
  file=$snapshots/$n.png
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "FAIL: $file is no PNG"; exit 1; }
  echo "$output" | grep -q "$n.png" || { echo "FAIL: the script does not say where $file is"; exit 1; }
done
[ ! -e "$snapshots/006.png" ] || { echo "FAIL: more snapshots than waits"; exit 1; }
