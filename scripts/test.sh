#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer. Installs what the machine lacks first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

echo "== build and test"
run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== build and test with sanitizers"
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCALCSCREEN_SANITIZE=ON
echo "== all tests passed"
