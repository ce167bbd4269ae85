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
)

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
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
