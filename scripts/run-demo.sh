#!/usr/bin/env bash
# Builds screendemo and runs it: in a window when there is a display, otherwise headless with a short key
# script, saving a snapshot before each wait for a key into ./snapshots. Installs what the machine lacks
# first. Options given to this script go to screendemo (for example --scale 3 or --aspect).
#
# CALCSCREEN_BUILD_DIR picks another, already configured build directory (default build/release);
# CALCSCREEN_SNAPSHOTS another snapshot directory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

. scripts/lib/builds.sh
configure_native
cmake --build "$native" --target screendemo -j"$jobs"
demo=$native/demos/screendemo

display_works() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local runtime=${XDG_RUNTIME_DIR:-}
  [ -n "${WAYLAND_DISPLAY:-}" ] && { [ -S "$WAYLAND_DISPLAY" ] || [ -S "$runtime/$WAYLAND_DISPLAY" ]; }
}

if display_works; then
  echo "Running screendemo in a window. Keys: any key after the glyph sheet; after each text pass two keys,"
  echo "Enter as the second ends the loop; then type a line and Enter. Alt+Enter: fullscreen; PrintScreen or Ctrl+F5: screenshot."
  exec "$demo" "$@"
fi

snapshots=${CALCSCREEN_SNAPSHOTS:-snapshots}
rm -rf "$snapshots"
echo "No display here: running screendemo headless with a key script."
# A key for the glyph sheet; "a b" for another pass of the text loop; Enter Enter to leave it; a line.
printf 'xab\n\nhello\n' | "$demo" --headless --snapshots "$snapshots" "$@"
echo "Snapshots of the run (320 x 200 PNG, one before each wait for a key or a line):"
for file in "$snapshots"/*.png; do
  echo "  $(cd "$(dirname "$file")" && pwd)/$(basename "$file")"
done
