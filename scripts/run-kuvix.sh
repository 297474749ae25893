#!/usr/bin/env bash
# Starts the control panel; without a display it renders the built-in start object instead.
set -euo pipefail
build=${1:-build}
if [ -x "$build/viewer/kuvix" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$build/viewer/kuvix"
fi
if [ -x "$build/viewer/kuvix" ]; then
  echo "No display available (DISPLAY and WAYLAND_DISPLAY are unset): rendering the start object instead."
fi
"$build/tools/kuvtool/kuvtool" render --start-object kuvix-start.bmp
echo "The start object was rendered to $(pwd)/kuvix-start.bmp"
