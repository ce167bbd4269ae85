#!/usr/bin/env bash
# Runs a Windows program under wine, for ctest and the cross-build scripts. Wine's prefix lives in a scratch
# folder (WINEPREFIX if set, else build/wine-prefix), made on first use; wine's own messages are silenced.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
mkdir -p "$WINEPREFIX"
exec "$wine" "$@"
