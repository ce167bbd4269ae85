#!/usr/bin/env bash
# Builds screendemo and runs it: in a window when there is a display, otherwise headless with a short key
# script, saving a snapshot before each wait for a key into the folder ./snapshots of the directory it was
# started from. Installs what the demo needs first (scripts/install-deps.sh demo), nothing more. Options given
# to this script go to screendemo (for example --scale 3 or --aspect).
#
# CALCSCREEN_BUILD_DIR picks another, already configured build directory (default build/demo in the clone)
# and CALCSCREEN_SNAPSHOTS another snapshot folder, both taken relative to where the script was started. A folder that
# holds anything but an earlier run's snapshots (000.png, 001.png, ...) is refused, never emptied.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
scripts/install-deps.sh demo

. scripts/lib/builds.sh
demo_build=${CALCSCREEN_BUILD_DIR:-build/demo}
if [ -n "${CALCSCREEN_BUILD_DIR:-}" ] && [[ $demo_build != /* ]]; then
  demo_build=$caller/$demo_build
fi
configure_once "$demo_build" demo
cmake --build "$demo_build" --target screendemo -j"$jobs"
demo=$(cd "$demo_build" && pwd)/demos/screendemo
[ -x "$demo" ] || { echo "error: $demo was not built; is $demo_build configured with the demos?" >&2; exit 1; }
# The program runs where the script was started: screenshots and snapshots land there, not in the clone.
cd "$caller"

display_works() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local runtime=${XDG_RUNTIME_DIR:-}
  [ -n "${WAYLAND_DISPLAY:-}" ] && { [ -S "$WAYLAND_DISPLAY" ] || [ -S "$runtime/$WAYLAND_DISPLAY" ]; }
}

if display_works; then
  echo "Running screendemo in a window. Keys: any key after the glyph sheet; after each text pass two keys,"
  echo "Enter as the second ends the loop; then type a line and Enter. Alt+Enter: fullscreen; PrintScreen or"
  echo "Ctrl+F5: a screenshot in $caller."
  exec "$demo" "$@"
fi

snapshots=${CALCSCREEN_SNAPSHOTS:-snapshots}
if [ -e "$snapshots" ] || [ -L "$snapshots" ]; then
  if [ ! -d "$snapshots" ]; then
    echo "error: $snapshots exists and is no folder; name another with CALCSCREEN_SNAPSHOTS" >&2
    exit 1
  fi
  # Only an earlier run's snapshots are taken away; anything else in the folder stops the script.
  earlier=()
  for entry in "$snapshots"/* "$snapshots"/.[!.]* "$snapshots"/..?*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    if [[ $(basename "$entry") =~ ^[0-9]{3,}\.png$ ]] && [ -f "$entry" ] && [ ! -L "$entry" ]; then
      earlier+=("$entry")
    else
      echo "error: $snapshots holds $(basename "$entry"), which is no snapshot of an earlier run; the folder is" >&2
      echo "left as it is. Name another folder with CALCSCREEN_SNAPSHOTS=FOLDER, or empty this one." >&2
      exit 1
    fi
  done
  [ ${#earlier[@]} -eq 0 ] || rm -f -- "${earlier[@]}"
fi
echo "No display here: running screendemo headless with a key script."
# A key for the glyph sheet; "a b" for another pass of the text loop; Enter Enter to leave it; a line.
printf 'xab\n\nhello\n' | "$demo" --headless --snapshots "$snapshots" "$@"
echo "Snapshots of the run (320 x 200 PNG, one before each wait for a key or a line):"
for file in "$snapshots"/*.png; do
  echo "  $(cd "$(dirname "$file")" && pwd)/$(basename "$file")"
done
