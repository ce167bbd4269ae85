# Sourced by the scripts: the build folders several of them share, each configured one way whichever script
# comes first, and the environment emscripten needs. Expects the working directory to be the project root.

root=$PWD
jobs=${CALCSCREEN_JOBS:-$(nproc)}
native=${CALCSCREEN_BUILD_DIR:-build/release} # the native build; CALCSCREEN_BUILD_DIR names another
wasm=build/wasm

# emcc's own JavaScript needs Debian's node modules, which a node from elsewhere does not search.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# cmake --preset PRESET -B DIR ARGS... (CMakePresets.json), when DIR has not been configured yet.
configure_once() {
  local dir=$1 preset=$2
  shift 2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake --preset "$preset" -B "$dir" "$@" >/dev/null
  fi
}

# The native build the tests, the demos and the cross builds' comparisons use.
configure_native() {
  configure_once "$native" release
}

# The WebAssembly build: its libraries first, fontc from the native build, the pages in build/web.
configure_wasm() {
  scripts/wasm-deps.sh >/dev/null
  configure_native
  cmake --build "$native" --target fontc -j"$jobs" >/dev/null
  configure_once "$wasm" wasm -DCALCSCREEN_HOST_FONTC="$root/$native/tools/fontc/fontc"
}
