#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz harnesses, then the other builds (scripts/cross-test.sh): the software
# extended type, aarch64, Windows and WebAssembly; then the web pages in headless chromium
# (scripts/web-test.sh); then the Python package (scripts/python-test.sh). Installs what the machine lacks
# first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
# Each part says how long it took, so that the whole run's time can be kept in check.
part_start=$SECONDS
part() {
  echo "   (took $(( SECONDS - part_start ))s)"
  part_start=$SECONDS
  echo "== $1"
}
# The build of a preset of CMakePresets.json, in build/PRESET.
run_suite() {
  local preset=$1
  cmake --preset "$preset"
  cmake --build "build/$preset" -j"$jobs"
  ctest --test-dir "build/$preset" --output-on-failure -j"$jobs"
}

echo "== build and test"
# The benchmarks are built here too (scripts/bench.sh runs them), so that a change cannot break them unseen.
run_suite release
part "build and test with sanitizers"
run_suite sanitize

# Fuzzing: the libFuzzer harnesses, built with clang against an instrumented copy of the library, each run
# for a short fixed number of inputs (scripts/fuzz.sh runs them longer).
part "fuzz harnesses, a short run each"
cmake --preset fuzz
cmake --build build/fuzz --target fuzz_harnesses -j"$jobs"
ctest --test-dir build/fuzz -L fuzz --output-on-failure -j"$jobs"

# The other builds: the software extended type forced where long double is the x87 format (the whole suite
# again), aarch64 under qemu, Windows under wine, WebAssembly under node; each with its tests, and its
# screens compared with the native build's.
part "cross builds"
CALCSCREEN_JOBS=$jobs scripts/cross-test.sh

# The demos' web pages in headless chromium, after every key against the desktop's headless snapshots.
part "web pages in headless chromium"
CALCSCREEN_JOBS=$jobs scripts/web-test.sh

# The Python package against the C++ library, its examples, and installs from scratch into fresh virtual
# environments.
part "Python package"
CALCSCREEN_JOBS=$jobs scripts/python-test.sh
echo "   (took $(( SECONDS - part_start ))s)"

echo "== all tests passed"
