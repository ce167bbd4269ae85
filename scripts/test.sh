#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz harnesses, then the other builds (scripts/cross-test.sh): the software
# extended type, clang with libc++, aarch64, Windows and WebAssembly; then the web pages in headless chromium
# (scripts/web-test.sh); then the Python package (scripts/python-test.sh). Installs what the machine lacks
# first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh tests

jobs=$(nproc)
# Every test's temporary files in a folder of the run's own, checked at the end: the tests leave nothing
# behind, and nothing of theirs lands in the system's temporary folder.
export TMPDIR=$PWD/build/tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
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
# again), clang with libc++, aarch64 under qemu, Windows under wine, WebAssembly under node; each with its tests, and its
# screens compared with the native build's.
part "cross builds"
CALCSCREEN_JOBS=$jobs scripts/cross-test.sh

# The demos' web pages in headless chromium, after every key against the desktop's headless snapshots.
part "web pages in headless chromium"
CALCSCREEN_JOBS=$jobs scripts/web-test.sh

# The Debian package: lintian's check, and the README's first program built against it in a scratch root.
part "Debian package"
deb=$(CALCSCREEN_JOBS=$jobs scripts/package-deb.sh)
tests/consumer/deb_package_test.sh "$deb" "$PWD/README.md" "$PWD/build/release/tests/consumer/check_first_program" "$PWD/build/deb-test"

# The Python package against the C++ library, its examples, and installs from scratch into fresh virtual
# environments.
part "Python package"
CALCSCREEN_JOBS=$jobs scripts/python-test.sh
echo "   (took $(( SECONDS - part_start ))s)"

# What the tests left in the temporary folder: files and folders of ours (calcscreen-*, pytest's) fail the run.
left=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 \( -name 'calcscreen*' -o -name 'pytest-*' \) -printf '%f\n')
if [ -n "$left" ]; then
  echo "FAIL: the tests left these in the temporary folder ($TMPDIR):" >&2
  echo "$left" >&2
  exit 1
fi

echo "== all tests passed"
