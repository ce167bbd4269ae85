#!/usr/bin/env bash
# Builds the benchmarks (Release, in build/bench, and with the software extended type in build/bench-soft)
# and runs them: each figure beside its reference. Writes build/bench/bench.json (Google Benchmark's JSON) and build/bench/ratios.txt (the table of
# ratios, also printed at the end). Starts its own Xvfb for the figure of the demo waiting in a window.
# Extra arguments go to the benchmark program, e.g. --benchmark_filter=Line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh tests

. scripts/lib/builds.sh
# The benchmarks in Release, and again with the software extended type for its figures beside the native
# ones (the presets bench and bench-soft). -O2: GCC 12 at -O3 reports false -Wrestrict errors in std::string
# code.
build=build/bench
soft=build/bench-soft
for preset in bench bench-soft; do
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" --target calcscreen_bench -j"$jobs"
done

# A virtual display of our own, on the first free display number, ended with this script.
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
display=""
if command -v Xvfb >/dev/null 2>&1; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  [ -s "$display_file" ] && display=":$(head -n1 "$display_file")"
  rm -f "$display_file"
fi
if [ -n "$display" ]; then
  export DISPLAY="$display" CALCSCREEN_BENCH_WINDOW=1
else
  echo "no Xvfb: the figure of the demo waiting in a window is left out" >&2
fi

# Repetitions interleaved, so that a figure and its reference meet the same load on a shared machine.
"$soft/bench/calcscreen_bench" --benchmark_filter='^(Extended_.*_Soft|Demo_HeadlessRun)(/|$)' \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_color=false \
  --figures_out="$soft/figures.txt" >/dev/null
"$build/bench/calcscreen_bench" --soft_figures="$soft/figures.txt" --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_color=false --benchmark_out="$build/bench.json" --benchmark_out_format=json \
  --ratios_out="$build/ratios.txt" "$@"

# The web pages in headless chromium: their weight, the load to the first frame, and the cost of a frame
# beside the native refresh figure of the same run.
echo
if [ -f build/web/screendemo.html ] && [ -d tests/frontends/web/node_modules ] && command -v node >/dev/null 2>&1; then
  node bench/web/page_bench.js build/web --native-json "$build/bench.json" | tee -a "$build/ratios.txt"
else
  echo "the web page figures are left out: scripts/web-test.sh builds the pages and installs puppeteer-core" >&2
fi
echo
echo "JSON: $build/bench.json   ratios: $build/ratios.txt"
