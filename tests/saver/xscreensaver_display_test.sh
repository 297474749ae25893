#!/usr/bin/env bash
# kuvsaver as an xscreensaver hack on a fresh Xvfb display: with one 3DL file in the show
# folder it draws the object into the window it is given (the root window by --root, the
# one named by --window-id, or the one in $XSCREENSAVER_WINDOW), and SIGTERM ends it
# within a second, as does the destruction of the window it draws into. Without files it says so on the error output and shows the start
# object.
#   xscreensaver_display_test.sh KUVSAVER OBJECT.3DL
# Exits 77 (skipped) when Xvfb or the X tools that read the screen are missing.
set -u
kuvsaver=$(realpath "$1")
object=$(realpath "$2")
# Under the sanitizers, what the desktop's libraries leak is not counted against us.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/../support" && pwd)/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

for tool in Xvfb xwd xwininfo xmessage convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kuvsaver-display-XXXXXX")
xvfb_pid=
saver_pid=
cleanup() {
  [ -n "$saver_pid" ] && kill "$saver_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number; -br gives a black root window.
exec 3>"$work/display"
Xvfb -displayfd 3 -br -screen 0 640x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "skipped: Xvfb did not start"; cat "$work/xvfb.log"
  exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM XSCREENSAVER_WINDOW

mkdir -p "$work/windows" "$work/run"
cp "$object" "$work/windows/object.3DL"
export KUVIX_WINDOWS_DIR="$work/windows"
root_id=$(xwininfo -root | awk '/Window id:/ {print $4}')

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Pixels of clear colour (HSL saturation above 30 %): the black screen has none.
coloured_pixels() {
  xwd -root -silent | convert xwd:- png:- |
    convert png:- -colorspace HSL -channel G -separate +channel -threshold 30% -format '%[fx:round(mean*w*h)]' info:
}

show() {
  local label=$1; shift
  local before=$failures
  (cd "$work/run" && exec "$@" >"$work/saver.log" 2>&1) &
  saver_pid=$!
  sleep 2
  if ! kill -0 "$saver_pid" 2>/dev/null; then
    fail "$label: kuvsaver ended by itself"; cat "$work/saver.log"; saver_pid=; return
  fi
  local pixels
  pixels=$(coloured_pixels)
  [ "${pixels:-0}" -gt 100 ] || fail "$label: the screen shows no object (coloured pixels: ${pixels:-none})"
  kill -TERM "$saver_pid"
  local waited=0
  while kill -0 "$saver_pid" 2>/dev/null && [ $waited -lt 10 ]; do
    sleep 0.1; waited=$((waited + 1))
  done
  if kill -0 "$saver_pid" 2>/dev/null; then
    fail "$label: still running a second after SIGTERM"
    kill -KILL "$saver_pid"
  fi
  wait "$saver_pid" 2>/dev/null
  saver_pid=
  sleep 0.3
  pixels=$(coloured_pixels)
  [ "${pixels:-0}" -eq 0 ] || fail "$label: the picture stays after the end ($pixels coloured pixels)"
  [ $failures -eq $before ] && echo "$label: ok"
}

show "--root" "$kuvsaver" --root
show "--window-id" "$kuvsaver" --window-id "$root_id"
show "XSCREENSAVER_WINDOW" env XSCREENSAVER_WINDOW="$root_id" "$kuvsaver" --root

# A window of another program (xscreensaver's preview is one): the show covers it as a child.
xmessage -geometry 320x240+40+30 -name kuvix-host "host" >/dev/null 2>&1 &
host_pid=$!
for _ in $(seq 50); do
  host_id=$(xwininfo -name kuvix-host 2>/dev/null | awk '/Window id:/ {print $4}')
  [ -n "$host_id" ] && break
  sleep 0.1
done
if [ -z "$host_id" ]; then
  fail "the host window did not appear"
else
  (cd "$work/run" && exec "$kuvsaver" --window-id "$host_id" >"$work/saver.log" 2>&1) &
  saver_pid=$!
  sleep 2
  host_size=$(xwininfo -id "$host_id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  xwininfo -id "$host_id" -children | grep -q "\"kuvsaver\").*${host_size}+0+0" ||
    fail "host window: no child of its size $host_size: $(xwininfo -id "$host_id" -children)"
  pixels=$(coloured_pixels)
  [ "${pixels:-0}" -gt 100 ] || fail "host window: the window shows no object"
  # The host destroys its window (here by ending): nothing signals the saver, which has to
  # notice by itself and end within a second.
  kill "$host_pid" 2>/dev/null; wait "$host_pid" 2>/dev/null; host_pid=
  waited=0
  while kill -0 "$saver_pid" 2>/dev/null && [ $waited -lt 10 ]; do
    sleep 0.1; waited=$((waited + 1))
  done
  if kill -0 "$saver_pid" 2>/dev/null; then
    fail "host window: kuvsaver still runs a second after its window was destroyed"
    kill -TERM "$saver_pid"
  fi
  wait "$saver_pid" 2>/dev/null
  saver_status=$?
  [ $saver_status -eq 0 ] || [ $waited -ge 10 ] ||
    fail "host window: kuvsaver ended with status $saver_status: $(cat "$work/saver.log")"
  saver_pid=
  echo "host window: done"
fi
[ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null

# Without files the notice goes to the error output, and the start object is shown.
mkdir -p "$work/empty"
show "no files" env KUVIX_WINDOWS_DIR="$work/empty" "$kuvsaver" --root
grep -q "Weder Datei 'DEMO.3DL' noch alternative 3DL-Dateien im Pfad $work/empty/ gefunden." "$work/saver.log" ||
  fail "no files: the notice is not on the error output: $(cat "$work/saver.log")"

[ $failures -eq 0 ]
