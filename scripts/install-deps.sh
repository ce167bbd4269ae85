#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing calcscreen need, when any is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libpng-dev             # screenshots
  libgtest-dev libgmock-dev  # tests
  libmpfr-dev            # the reference for the software extended type
  libsdl2-dev            # the window
  libgif-dev             # recordings (animated GIF)
  libcli11-dev           # command-line options
  libmuparser-dev        # calcplot's expressions
  libbenchmark-dev       # benchmarks
  xvfb xdotool x11-utils libx11-dev openbox  # window tests on a virtual display, with a window manager
  clang libclang-rt-14-dev           # fuzzing
  # cross builds: aarch64 Linux under qemu, 64-bit Windows under wine (muparser for both, and giflib for
  # Windows, are built from Debian's sources by scripts/aarch64-deps.sh and scripts/mingw-deps.sh)
  g++-aarch64-linux-gnu qemu-user libpng-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
  libgif-dev:arm64
  libmpfr-dev:arm64 libgmp-dev:arm64  # the extended type checked against MPFR on aarch64
  g++-mingw-w64-x86-64 libz-mingw-w64-dev wine64 dpkg-dev xz-utils
  # WebAssembly: emscripten, the pages served by python3 and tested in chromium
  emscripten chromium python3
  python3-venv python3-dev  # the Python package: its virtual environments, the headers it builds against
)
# node and npm run the wasm tests and the browser tests; a node installed from elsewhere (with its own npm)
# does as well as Debian's.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
need_root() {
  if [ ${#sudo[@]} -gt 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "error: $1, and this user cannot do it: run this script as root" >&2
    exit 1
  fi
}

# The arm64 libraries install beside the build machine's own.
added_sources=false
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "Adding the arm64 architecture for the aarch64 cross build"
  need_root "the arm64 architecture must be added (dpkg --add-architecture arm64)"
  "${sudo[@]}" dpkg --add-architecture arm64
  added_sources=true
fi
# Debian's source packages (libpng, giflib and muparser for the cross builds) need deb-src entries.
src_list=/etc/apt/sources.list.d/calcscreen-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_root "Debian's source entries (deb-src) must be added for the cross builds' sources"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$src_list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${sudo[@]}" tee "$src_list" >/dev/null
  fi
  added_sources=true
fi
if $added_sources; then
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "error: these packages are missing and this user cannot install them: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
