#!/usr/bin/env bash
# The operations benchmark in the WebAssembly build under node beside the same benchmark built natively,
# one run each: every operation's time in both and their ratio (target: at most 3x). Extra arguments go
# to both benchmark programs. Writes build/wasm-bench/ratios.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/builds.sh
scripts/install-deps.sh tests

native=build/bench # Release, as the benchmarks are measured
cmake --preset bench >/dev/null
cmake --build "$native" --target calcscreen_bench fontc -j"$jobs" >/dev/null

scripts/wasm-deps.sh >/dev/null
wasm=build/wasm-bench
cmake --preset wasm-bench -DCALCSCREEN_HOST_FONTC="$root/$native/tools/fontc/fontc" >/dev/null
cmake --build "$wasm" --target calcscreen_bench -j"$jobs" >/dev/null

run=(--benchmark_filter='^Op_.*_Library$' --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
     --benchmark_color=false --benchmark_out_format=json)
(cd "$native/bench" && ./calcscreen_bench "${run[@]}" --benchmark_out="$root/$wasm/native.json" "$@" >/dev/null)
(cd "$wasm/bench" && node calcscreen_bench.js "${run[@]}" --benchmark_out="$root/$wasm/wasm.json" "$@" >/dev/null)

python3 - "$wasm/native.json" "$wasm/wasm.json" <<'PY' | tee "$wasm/ratios.txt"
import json, sys
def means(path):
    runs = json.load(open(path))["benchmarks"]
    return {r["run_name"]: r["real_time"] for r in runs if r.get("aggregate_name") == "mean"}
native, wasm = means(sys.argv[1]), means(sys.argv[2])
print(f"{'operation (mean of 3)':34} {'native':>12} {'wasm, node':>12} {'ratio':>7}  target")
for name in native:
    if name in wasm:
        ratio = wasm[name] / native[name]
        verdict = "at most 3x: met" if ratio <= 3 else "at most 3x: NOT met"
        print(f"{name:34} {native[name]/1000:9.2f} us {wasm[name]/1000:9.2f} us {ratio:6.2f}x  {verdict}")
PY
