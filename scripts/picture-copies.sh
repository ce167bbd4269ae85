# Sourced by the scripts that draw the README's pictures: the program that draws them, and copies three
# times the size, each dot a 3 x 3 square (nearest neighbour), so that a picture of 320 x 200 dots reads on a
# current screen. netpbm scales PNGs, gifsicle recordings; either is installed from Debian's packages when
# missing. CALCSCREEN_JOBS sets the build's parallel jobs (default: the number of processors).

# picture_program BUILD TARGET [CMAKE-OPTION...]: the target built in BUILD (configured without the tests).
picture_program() {
  local build=$1 target=$2
  shift 2
  cmake -S . -B "$build" -DCALCSCREEN_BUILD_TESTS=OFF "$@" >/dev/null
  cmake --build "$build" --target "$target" -j"${CALCSCREEN_JOBS:-$(nproc)}" >/dev/null
}

need_picture_tools() {
  local missing=()
  command -v pamenlarge >/dev/null 2>&1 || missing+=(netpbm)
  command -v gifsicle >/dev/null 2>&1 || missing+=(gifsicle)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing ${missing[*]} for the pictures' scaled copies"
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null
  else
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null
  fi
}

# three_times PICTURE: PICTURE (a .png or .gif) scaled three times into PICTURE's name with -3x before its
# extension, written beside it and renamed.
three_times() {
  local picture=$1
  local copy="${picture%.*}-3x.${picture##*.}"
  local partial
  partial=$(mktemp "$(dirname "$copy")/.$(basename "$copy").XXXXXX")
  if [ "${picture##*.}" = gif ]; then
    gifsicle --resize-method sample --scale 3 "$picture" >"$partial"
  else
    pngtopam "$picture" | pamenlarge 3 | pnmtopng -compression 9 >"$partial" 2>/dev/null
  fi
  chmod 644 "$partial"
  mv "$partial" "$copy"
}
