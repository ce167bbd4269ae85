#!/usr/bin/env bash
# Installs the Debian packages one purpose needs, those that are missing, and nothing else:
#
#   scripts/install-deps.sh demo     the desktop programs: compiler, CMake, libpng, SDL2, giflib, CLI11, muparser
#   scripts/install-deps.sh python   the Python package: the build's libraries, python3-venv and python3-dev
#   scripts/install-deps.sh web      the web pages: emscripten, node and what the pages' build takes from Debian
#   scripts/install-deps.sh tests    every test: all of the above, the test libraries, the virtual display, the
#                                    fuzzing compiler and the cross builds' tools (aarch64, Windows)
#
# Several purposes may be given. Only the tests' cross build for aarch64 changes the machine's package
# configuration: it adds the arm64 architecture (dpkg --add-architecture), and says so before it does.
# Debian's source packages, which the cross builds compile, are fetched through a private apt state under
# build/ (scripts/lib/cross-deps.sh), never through the machine's sources.
set -euo pipefail

usage() {
  echo "usage: scripts/install-deps.sh PURPOSE...   (PURPOSE: demo, python, web or tests)" >&2
}

build_tools=(cmake g++ make pkg-config)
demo=("${build_tools[@]}" libpng-dev libsdl2-dev libgif-dev libcli11-dev libmuparser-dev
      x11-utils) # xdpyinfo: scripts/run-demo.sh asks whether a display works
python=("${build_tools[@]}" libpng-dev libgif-dev libcli11-dev python3-venv python3-dev)
# The pages' libraries are built from Debian's sources (dpkg-dev unpacks them), GoogleTest from its copy in
# libgtest-dev; fontc, which makes the fonts, is built for this machine.
web=("${build_tools[@]}" libpng-dev libcli11-dev libgtest-dev emscripten python3 dpkg-dev xz-utils)
tests=("${demo[@]}" "${python[@]}" "${web[@]}"
       libgtest-dev libgmock-dev                 # tests
       libmpfr-dev                               # the reference for the software extended type
       libbenchmark-dev                          # benchmarks
       xvfb xdotool x11-utils libx11-dev openbox # window tests on a virtual display, with a window manager
       clang libclang-rt-14-dev                  # fuzzing
       libc++-dev libc++abi-dev                  # the clang + libc++ build
       lintian                                   # the Debian package's check
       chromium                                  # the pages in a browser
       # aarch64 Linux under qemu, with the arm64 libraries beside the machine's own
       g++-aarch64-linux-gnu qemu-user libpng-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
       libgif-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64
       g++-mingw-w64-x86-64 libz-mingw-w64-dev wine64) # 64-bit Windows under wine

[ $# -gt 0 ] || { usage; exit 2; }
packages=()
needs_arm64=false
needs_node=false
for purpose in "$@"; do
  case $purpose in
    demo) packages+=("${demo[@]}") ;;
    python) packages+=("${python[@]}") ;;
    web) packages+=("${web[@]}"); needs_node=true ;;
    tests) packages+=("${tests[@]}"); needs_node=true; needs_arm64=true ;;
    *) echo "error: unknown purpose '$purpose'" >&2; usage; exit 2 ;;
  esac
done
# node and npm run the WebAssembly programs and the browser tests; a node installed from elsewhere (with its
# own npm) does as well as Debian's.
if $needs_node; then
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  sudo=(none)
fi
# as_root WHY COMMAND...: runs COMMAND as root, or says WHY it is needed where this user cannot.
as_root() {
  if [ "${sudo[0]:-}" = none ]; then
    echo "error: $1, and this user cannot do it: run this script as root" >&2
    exit 1
  fi
  shift
  "${sudo[@]}" "$@"
}

updated=false
if $needs_arm64 && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "The aarch64 cross build needs Debian's arm64 libraries: adding the arm64 architecture to this machine's"
  echo "package configuration (dpkg --add-architecture arm64; dpkg --remove-architecture arm64 undoes it)."
  as_root "the arm64 architecture must be added" dpkg --add-architecture arm64
  as_root "the package lists must be updated" apt-get -o DPkg::Lock::Timeout=900 update -qq
  updated=true
fi

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "${sudo[0]:-}" = none ]; then
  echo "error: these packages are missing and this user cannot install them: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$updated || "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
