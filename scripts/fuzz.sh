#!/usr/bin/env bash
# Longer fuzz run: builds the libFuzzer harnesses with clang in build/fuzz and runs each for the given
# number of seconds (default 600), all at once, then prints how many inputs each ran and whether it ran
# clean. Usage: scripts/fuzz.sh [seconds] [harness...]   (harnesses: api fonts keys bdf source calcplot_keys
# calcplot_expr; default all built)
# Inputs that grew coverage stay in build/fuzz/tests/fuzz/long/<harness>; faults are written to
# build/fuzz/tests/fuzz/found/<harness>/ and the run ends non-zero. CALCSCREEN_FUZZ_BUILD names another
# build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-600}
shift || true

build=${CALCSCREEN_FUZZ_BUILD:-build/fuzz}
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzz_harnesses -j"$(nproc)"

dir=$build/tests/fuzz
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for program in "$dir"/fuzz_*; do
    [ -f "$program" ] && [ -x "$program" ] && harnesses+=("${program##*/fuzz_}")
  done
fi

pids=()
for harness in "${harnesses[@]}"; do
  mkdir -p "$dir/long/$harness" "$dir/found/$harness"
  # Each harness's own options (longest input, dictionary, allocation bound) and extra seed folders.
  read -r -a args <"$dir/fuzz_$harness.args"
  read -r -a seeds <"$dir/fuzz_$harness.seeds" || true
  # The harness's own files in a temporary folder of its own, emptied first, never the system's.
  rm -rf "$dir/tmp/long-$harness" && mkdir -p "$dir/tmp/long-$harness"
  TMPDIR=$root/$dir/tmp/long-$harness "$dir/fuzz_$harness" -max_total_time="$seconds" -timeout=10 "${args[@]}" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/found/$harness/" "$dir/long/$harness" "tests/fuzz/corpus/$harness" ${seeds[@]+"${seeds[@]}"} \
    >"$dir/long-$harness.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!harnesses[@]}"; do
  harness=${harnesses[$i]}
  if wait "${pids[$i]}"; then
    result=clean
  else
    result="FAULT (see $dir/long-$harness.log and $dir/found/$harness/)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/long-$harness.log" | tail -1)
  echo "$harness: ${runs:-?} inputs in ${seconds} s, $result"
done
exit $status
