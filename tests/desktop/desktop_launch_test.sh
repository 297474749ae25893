#!/usr/bin/env bash
# "Open with" from a file manager: `gio launch` of kuvix's desktop entry with a 3DL file, on
# a fresh Xvfb display, for a user whose data folder does not exist yet. kuvix must start
# in that user's folder ($XDG_DATA_HOME/kuvix, made with the demo objects), load the file
# as the Load button does (it heads the recent-files list there) and show its name in the
# status line; the screenshot is kept as desktop-launch.png in the current folder.
#   desktop_launch_test.sh KUVIX SOURCE_DIR
# Exits 77 (skipped) when Xvfb, gio or the X tools are missing.
set -u
kuvix=$(realpath "$1")
source_dir=$(realpath "$2")
for tool in Xvfb gio xwininfo xwd convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/kuvix-launch-XXXXXX")
xvfb_pid=
# kuvix, started by gio, ends with the display when Xvfb is stopped.
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export KUVIX_WINDOWS_DIR="$work/home/windows" XDG_DATA_DIRS=/usr/share
mkdir -p "$HOME" "$XDG_DATA_HOME/applications" "$work/objects"
# The entry as installed, with the program of this build.
sed -e "s|^Exec=kuvix |Exec=$kuvix |" -e "s|^TryExec=kuvix$|TryExec=$kuvix|" \
    "$source_dir/data/kuvix.desktop" >"$XDG_DATA_HOME/applications/kuvix.desktop"
object="$work/objects/PYRAMIDE.3DL"
cp "$source_dir/data/demo/PYRAMIDE.3DL" "$object"

(cd / && gio launch "$XDG_DATA_HOME/applications/kuvix.desktop" "$object") >"$work/launch.log" 2>&1 ||
  fail "gio launch: $(cat "$work/launch.log")"
user_folder="$XDG_DATA_HOME/kuvix"
for _ in $(seq 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Kuvix! 2.0"' && [ -s "$user_folder/3d_recent.dat" ] && break
  sleep 0.1
done
sleep 1
xwd -root -silent | convert xwd:- desktop-launch.png
xwininfo -root -tree | grep -q '"Kuvix! 2.0"' || fail "no control panel on the screen"
[ -f "$user_folder/HAUS.3DL" ] || fail "the user's folder was not made with the demo objects: $(ls -A "$user_folder" 2>&1)"
[ "$(head -n1 "$user_folder/3d_recent.dat" 2>/dev/null)" = "$object" ] ||
  fail "the file was not loaded in the user's folder: $(cat "$user_folder/3d_recent.dat" 2>&1)"
[ ! -e "$work/3d_recent.dat" ] && [ ! -e "/3d_recent.dat" ] || fail "the list was written outside the user's folder"
# The status line reads "Current file: " and the file's path, far longer than the start
# object's "3DLOGO.3DL": the dark text of the line's place reaches well to the right.
panel=$(xwininfo -name "Kuvix! 2.0" 2>/dev/null)
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$panel")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$panel")
if [ -n "$x" ] && [ -n "$y" ]; then
  text=$(convert desktop-launch.png -crop "445x16+$((x + 16))+$((y + 9))" +repage -colorspace Gray \
           -threshold 40% -negate -format '%@' info: 2>/dev/null)
  width=${text%%x*}; echo "status line text: $text"
  [ "${width:-0}" -gt 300 ] || fail "the status line shows no long file name (text ${text:-none} wide)"
fi

[ "$failures" -eq 0 ] && echo "desktop launch: kuvix opened $object in $user_folder"
exit "$failures"
