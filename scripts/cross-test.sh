#!/usr/bin/env bash
# The builds other than the native one, their tests, and "the same dots, shown": every build runs the same
# seeded sequence of calls (tests/same_dots) and the same headless runs of the demos and calcplot, and their
# output (hashes, snapshots, screenshots and, where the build records, recordings) must match the native
# build's byte for byte. scripts/test.sh runs this after the native builds; it can also run on its own (it
# builds the native reference in build/release, or brings it up to date).
#
# Usage: scripts/cross-test.sh [BUILD...]   (default: every build in the list below)
#
# Each build NAME is configured by the preset NAME of CMakePresets.json in build/NAME, and has a function
# arguments_NAME (what it needs before, and its cmake arguments beside the preset's), or configured_NAME
# where the tree is configured as the other scripts configure it (scripts/lib/builds.sh), a
# function runner_NAME (what runs one of its programs: nothing for the build machine's, an emulator
# otherwise) and may have prepare_NAME (run once after its build, before its tests).
# To add a build, define them and add NAME to all_builds.
#
# Under an emulator, tests labelled "native-only" are left out: the place for a check of the arithmetic
# itself that would take minutes there. None has the label now; the random checks take seconds under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/builds.sh
same_dots_steps=${CALCSCREEN_SAME_DOTS_STEPS:-10000}
reference=$native

all_builds=(soft libcxx aarch64 mingw wasm)

# A cross build runs the font tool of the native build, when there is one (else it builds its own).
host_fontc() {
  [ -x "$root/$reference/tools/fontc/fontc" ] && echo "-DCALCSCREEN_HOST_FONTC=$root/$reference/tools/fontc/fontc"
  return 0
}

arguments_soft() { :; }
runner_soft() { :; }

# clang with LLVM's C++ library, the toolchain macOS users have; it runs on the build machine.
arguments_libcxx() {
  scripts/libcxx-deps.sh >&2
}
runner_libcxx() { :; }

arguments_aarch64() {
  scripts/aarch64-deps.sh >&2
  host_fontc
}
runner_aarch64() { echo qemu-aarch64; }

arguments_mingw() {
  scripts/mingw-deps.sh >&2
  host_fontc
}
runner_mingw() { echo "$root/scripts/wine-run.sh"; }
# Wine makes its prefix on first use: once, before the tests start many programs at the same time. Then
# one wine server stays up for all of them, so that no program starts while an idle server is ending.
wine_prefix=${WINEPREFIX:-$root/build/wine-prefix}
wine_server=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
prepare_mingw() {
  mkdir -p "$wine_prefix"
  WINEPREFIX=$wine_prefix "$wine_server" -w # an idle server of this prefix first ends
  WINEPREFIX=$wine_prefix "$wine_server" -p
  wine_server_kept=1
  scripts/wine-run.sh wineboot --init 2>/dev/null
}
stop_wine_server() { [ -z "${wine_server_kept:-}" ] || WINEPREFIX=$wine_prefix "$wine_server" -k 2>/dev/null || true; }
trap stop_wine_server EXIT

# WebAssembly with emscripten; its programs are .js files run by node on the real file system.
# build/wasm is configured as every script configures it (scripts/lib/builds.sh).
configured_wasm() { configure_wasm; }
runner_wasm() { echo node; }

# A program of build NAME: its path, with .exe or .js where the build makes that.
program() {
  local dir=$1 path=$2
  if [ -f "$dir/$path.exe" ]; then
    echo "$dir/$path.exe"
  elif [ -f "$dir/$path.js" ]; then
    echo "$dir/$path.js"
  else
    echo "$dir/$path"
  fi
}

# Whether build DIR records runs, as its configuration found.
records() { [ "$(cat "$root/$1/tests/same_dots/records" 2>/dev/null)" = ON ]; }

# headless_run DIR OUT RUNNER NAME PROGRAM KEYS ARGUMENTS...: PROGRAM of build DIR headless, its keys the bytes
# of printf's format KEYS, into OUT/NAME: a snapshot before each read, the final screenshot and, where the
# build records, the recording.
headless_run() {
  local dir=$1 out=$2 runner=$3 name=$4 path=$5 keys=$6
  shift 6
  local record=()
  if records "$dir"; then record=(--record run.gif); fi
  mkdir -p "$out/$name"
  # shellcheck disable=SC2059
  printf "$keys" >"$out/$name.keys"
  (cd "$out/$name" && $runner "$(program "$root/$dir" "$path")" --headless --snapshots . \
    --screenshot final.png "${record[@]}" "$@" <"$out/$name.keys" >/dev/null)
}

# Into OUT: the demos with one key script (the glyph sheet, two text passes, the line), and calcplot's runs
# (keys: \x00M Right, \x00K Left, \x00H Up, \x00P Down, \r Enter, \b Backspace, \x1b Esc): tracing two
# functions, zoom, the previous window, a scroll at the pane's edge and a box zoom; four functions over the
# grid, and the table with its other functions; poles, edges and undefined points, a window value and
# functions edited, a refused one among them; the function editor it starts in without functions.
pictures() {
  local dir=$1 out=$root/$2 runner=$3
  rm -rf "$out"
  for demo in screendemo modedemo; do
    headless_run "$dir" "$out" "$runner" "$demo" "demos/$demo" 'xab \nline\n'
  done
  local right='\x00M' left='\x00K' up='\x00H' down='\x00P' calcplot=apps/calcplot/calcplot
  headless_run "$dir" "$out" "$runner" calcplot-trace $calcplot \
    "$right$right$right$up$left$left+--Z9$(for _ in $(seq 66); do printf %s "$right"; done)Z1$left$left$down\r$right$right$right$right$up$up\r" \
    --window=-6.3,6.3,1,-2,2,1 'sin(x)' 'x^2/4-1'
  headless_run "$dir" "$out" "$runner" calcplot-four $calcplot \
    "$right$down${right}T$down$down$right$right${up}TGA" --window=-6.3,6.3,1,-4,4,1 --grid -- '-x^2' 'e^x' 'abs(x)' 'tan(x)'
  headless_run "$dir" "$out" "$runner" calcplot-edges $calcplot \
    "$right${left}W$down\r\b\b\b-1.5\r\x1bWY$down\r sin x\r\x1b\r\b\b\b(2x)\rY$right+" \
    --window=-6.3,6.3,1,-3.1,3.1,1 '1/x' 'sqrt(x)' 'ln(x)' 'floor(x)'
  headless_run "$dir" "$out" "$runner" calcplot-editor $calcplot \
    "\r3sin(x)\r$down\r1e400\r\x1b\r(x+1)(x-1)/4\rY${right}T${right}Q" --window=-6.3,6.3,1,-4,4,1
}

same_dots() {
  local dir=$1 out=$2 runner=$3
  $runner "$(program "$root/$dir" tests/same_dots/same_dots)" "$same_dots_steps" | tr -d '\r' >"$out"
}

# The first difference between two same_dots outputs, as a person can read it.
explain_difference() {
  diff "$1" "$2" | sed -n '1,5p' >&2
}

failures=()
elapsed() { echo "$(( SECONDS - $1 ))s"; }

# The native reference, built (or brought up to date) first.
echo "== native reference build ($reference)"
configure_native
cmake --build "$reference" -j"$jobs" >/dev/null
mkdir -p build/same-dots
same_dots "$reference" build/same-dots/native.txt ""
pictures "$reference" build/same-dots/native-runs ""

builds=("$@")
[ ${#builds[@]} -eq 0 ] && builds=("${all_builds[@]}")
for name in "${builds[@]}"; do
  if ! declare -F "arguments_$name" >/dev/null && ! declare -F "configured_$name" >/dev/null; then
    echo "error: no build named '$name'; the builds are: ${all_builds[*]}" >&2
    exit 2
  fi
  dir=build/$name
  runner=$(runner_"$name")
  start=$SECONDS
  echo "== $name: build"
  # shellcheck disable=SC2046
  if declare -F "configured_$name" >/dev/null; then
    configured_"$name"
  else
    cmake --preset "$name" $(arguments_"$name") >/dev/null
  fi
  cmake --build "$dir" -j"$jobs" >/dev/null
  if declare -F "prepare_$name" >/dev/null; then
    prepare_"$name"
  fi
  echo "   built in $(elapsed "$start")"
  start=$SECONDS
  echo "== $name: tests"
  labels=()
  [ -n "$runner" ] && labels=(-LE native-only)
  if ! ctest --test-dir "$dir" --output-on-failure -j"$jobs" "${labels[@]}" >"$dir/ctest.log" 2>&1; then
    cat "$dir/ctest.log"
    failures+=("$name: tests")
  fi
  grep -E 'tests passed|tests failed' "$dir/ctest.log" | sed 's/^/   /'
  echo "   tests in $(elapsed "$start")"
  start=$SECONDS
  echo "== $name: the same dots as the native build"
  same_dots "$dir" "build/same-dots/$name.txt" "$runner"
  if cmp -s build/same-dots/native.txt "build/same-dots/$name.txt"; then
    echo "   $(wc -l <"build/same-dots/$name.txt") hashes after $same_dots_steps calls: the same"
  else
    echo "   FAIL: $name's hashes differ from the native build's (build/same-dots/$name.txt):" >&2
    explain_difference build/same-dots/native.txt "build/same-dots/$name.txt"
    failures+=("$name: same dots")
  fi
  runs=build/same-dots/$name-runs
  pictures "$dir" "$runs" "$runner"
  unrecorded=()
  records "$dir" || unrecorded=(-x run.gif)
  if diff -r "${unrecorded[@]}" build/same-dots/native-runs "$runs" >/dev/null; then
    recorded="$(find "$runs" -name '*.gif' | wc -l) recordings"
    [ ${#unrecorded[@]} -eq 0 ] || recorded="no recordings (this build has no recording)"
    echo "   $(find "$runs" -name '*.png' | wc -l) pictures of the demos' and calcplot's runs and $recorded:" \
      "byte for byte the same"
  else
    echo "   FAIL: the pictures or recordings of $name's runs differ from the native build's:" >&2
    diff -rq "${unrecorded[@]}" build/same-dots/native-runs "$runs" >&2 || true
    failures+=("$name: pictures")
  fi
  echo "   compared in $(elapsed "$start")"
done

if [ ${#failures[@]} -gt 0 ]; then
  echo "== cross builds FAILED: ${failures[*]}" >&2
  exit 1
fi
echo "== cross builds passed: ${builds[*]}"
