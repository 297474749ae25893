#!/usr/bin/env bash
# Starts kuvix with its control panel. It runs in the build's kuvix folder, where the
# build put its help and information files and where it keeps its settings (3d_ini.dat).
# Without a display it says so and renders the built-in start object with kuvtool instead.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
kuvix="$build/kuvix/kuvix"

display_reachable() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    return 0
  fi
  [ -n "${DISPLAY:-}" ] || return 1
  # A local X display ":N" has its socket; a remote one ("host:N") is taken on trust.
  case "$DISPLAY" in
    :*)
      local number=${DISPLAY#:}
      number=${number%%.*}
      [ -S "/tmp/.X11-unix/X$number" ]
      ;;
    *) return 0 ;;
  esac
}

if [ ! -x "$kuvix" ]; then
  echo "kuvix was not built (Qt 6 Widgets missing?): see the build output above." >&2
elif display_reachable; then
  cd "$build/kuvix"
  exec "$kuvix"
else
  echo "No display available (DISPLAY and WAYLAND_DISPLAY name no reachable display), so the control panel cannot open."
  echo "Rendering the start object with kuvtool instead."
fi
"$build/tools/kuvtool/kuvtool" render --start-object kuvix-start.bmp
echo "The start object was rendered to $(pwd)/kuvix-start.bmp"
