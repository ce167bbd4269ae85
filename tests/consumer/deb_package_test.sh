#!/usr/bin/env bash
# The Debian package as a user meets it: lintian finds no error in it; unpacked into a scratch root (dpkg -x,
# the machine's packages untouched), the README's first program builds against it with CMake and with
# pkg-config and draws its picture, and the installed demo runs.
# Usage: deb_package_test.sh PACKAGE.deb README.md CHECK_FIRST_PROGRAM WORK_DIR
set -euo pipefail
deb=$1 readme=$2 check=$3 work=$4
# The steps below change folders: every name given is taken from where the test started.
absolute() { [[ $1 == /* ]] && echo "$1" || echo "$PWD/$1"; }
deb=$(absolute "$deb") readme=$(absolute "$readme") check=$(absolute "$check") work=$(absolute "$work")
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors in $deb"

root=$work/root
dpkg -x "$deb" "$root"
usr=$root/usr
pcdir=$(dirname "$(find "$usr/lib" -name calcscreen.pc -print -quit)")
[ -f "$pcdir/calcscreen.pc" ] || fail "the package has no calcscreen.pc"
[ -f "$pcdir/calcscreen-console.pc" ] || fail "the package has no calcscreen-console.pc"
version=$(dpkg-deb -f "$deb" Version)
[ "$(PKG_CONFIG_PATH=$pcdir pkg-config --modversion calcscreen)" = "$version" ] ||
  fail "calcscreen.pc's version is not the package's ($version)"

# With CMake, exactly as the README shows it.
cmake -DREADME="$readme" -DWORK_DIR="$work/cmake" -DPREFIX="$usr" -DCHECK="$check" -DCXX=g++ \
  -P "$(dirname "$0")/run_first_program.cmake"

# With pkg-config: the compiler line of the README, the fonts copied beside the program.
mkdir -p "$work/pkg-config"
cp "$work/cmake/sine/sine.cpp" "$work/pkg-config/"
(
  cd "$work/pkg-config"
  export PKG_CONFIG_PATH=$pcdir
  # shellcheck disable=SC2046 # the flags are words
  g++ sine.cpp $(pkg-config --cflags --libs calcscreen) -o sine
  cp "$(pkg-config --variable=fontdir calcscreen)"/*.fnt .
  ./sine
)
"$check" "$work/pkg-config/sine.png" "$usr/share/calcscreen/fonts/textfont.fnt"

# The installed demo finds its fonts and runs headless.
printf 'x\n\nhello\n' | "$usr/bin/screendemo" --headless --screenshot "$work/demo.png" >/dev/null
[ -s "$work/demo.png" ] || fail "the installed screendemo saved no screenshot"
echo "PASS: $deb"
