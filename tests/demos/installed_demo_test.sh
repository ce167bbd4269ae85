#!/usr/bin/env bash
# After cmake --install, the demos and calcplot run through their links on the PATH and find the fonts in their
# own folder. Usage: installed_demo_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build_dir=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for program in screendemo modedemo calcplot; do
  link=$work/prefix/bin/$program
  [ -L "$link" ] || { echo "FAIL: $link is no link"; exit 1; }
  (cd "$work" && PATH="$work/prefix/bin:$PATH" "$program" --headless --snapshots "$program-shots" </dev/null) ||
    { echo "FAIL: installed $program exited with $?"; exit 1; }
  [ -s "$work/$program-shots/000.png" ] || { echo "FAIL: installed $program drew no first screen"; exit 1; }
done
echo "installed programs run with their fonts"
