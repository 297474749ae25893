#!/usr/bin/env bash
# Starts kuvix with its control panel, in a folder of the user's own: $XDG_DATA_HOME/kuvix
# (~/.local/share/kuvix), where it keeps its settings (3d_ini.dat) and the editor's
# transfer file, and where its file dialogs open. The folder is made on the first run and
# given the demo objects of data/demo. kuvix finds its help files beside its program.
# Without a display it says so and renders the built-in start object with kuvtool instead.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
kuvix="$build/kuvix/kuvix"
home_folder="${XDG_DATA_HOME:-${HOME:?}/.local/share}/kuvix"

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

if [ ! -d "$home_folder" ]; then
  mkdir -p "$home_folder"
  cp "$source_dir"/data/demo/*.3DL "$home_folder"/
  echo "Made $home_folder with the demo objects; kuvix keeps its settings there."
fi
cd "$home_folder"

if [ ! -x "$kuvix" ]; then
  echo "kuvix was not built (Qt 6 Widgets missing?): see the build output above." >&2
elif display_reachable; then
  exec "$kuvix"
else
  echo "No display available (DISPLAY and WAYLAND_DISPLAY name no reachable display), so the control panel cannot open."
  echo "Rendering the start object with kuvtool instead."
fi
"$build/tools/kuvtool/kuvtool" render --start-object kuvix-start.bmp
echo "The start object was rendered to $(pwd)/kuvix-start.bmp"
