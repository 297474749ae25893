#!/usr/bin/env bash
# kuvsaver as an xscreensaver hack on a fresh Xvfb display: with one 3DL file in the show
# folder it draws the object into the window it is given (the root window by --root, the
# one named by --window-id, or the one in $XSCREENSAVER_WINDOW), and SIGTERM ends it
# within a second, as does the destruction of the window it draws into. Without files it says so on the error output and shows the start
# object.
#   xscreensaver_display_test.sh KUVSAVER OBJECT.3DL
# Exits 77 (skipped) when Xvfb or the X tools that read the screen are missing.
# Every wait is for a state (the display is up, the picture is there, the window exists),
# looked at again and again up to a generous deadline, so that a loaded machine only makes
# the test slower.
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

# How long any one state may take to come about, in seconds.
deadline=${KUVIX_DISPLAY_TEST_DEADLINE:-30}
# Runs the command every tenth of a second until it succeeds (0) or the deadline has
# passed (1).
wait_until() {
  local until=$((SECONDS + deadline))
  until "$@"; do
    [ $SECONDS -ge $until ] && return 1
    sleep 0.1
  done
}

# Xvfb picks a free display and writes its number; -br gives a black root window.
# -noreset: by default the server starts over whenever its last client goes, and refuses
# connections meanwhile, which on a loaded machine takes long enough for the next program
# (the saver, xwd, xmessage) to find no display.
exec 3>"$work/display"
Xvfb -displayfd 3 -br -noreset -screen 0 640x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_written() { [ -s "$work/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
wait_until display_written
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
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "The X server $DISPLAY has ended under the test: $(cat "$work/xvfb.log")"
  fi
}

# Pixels of clear colour (HSL saturation above 30 %): the black screen has none.
coloured_pixels() {
  xwd -root -silent | convert xwd:- png:- |
    convert png:- -colorspace HSL -channel G -separate +channel -threshold 30% -format '%[fx:round(mean*w*h)]' info:
}
# Whether the screen shows an object (more than 100 coloured pixels) or nothing at all;
# the last count is left in $pixels for the message. The show draws until it ends, so
# either state, once reached, stays.
shows_object() { pixels=$(coloured_pixels); [ "${pixels:-0}" -gt 100 ] || ! kill -0 "$saver_pid" 2>/dev/null; }
shows_nothing() { pixels=$(coloured_pixels); [ "${pixels:-1}" -eq 0 ]; }
saver_ended() { ! kill -0 "$saver_pid" 2>/dev/null; }

show() {
  local label=$1; shift
  local before=$failures
  (cd "$work/run" && exec "$@" >"$work/saver.log" 2>&1) &
  saver_pid=$!
  wait_until shows_object
  if saver_ended; then
    fail "$label: kuvsaver ended by itself"; cat "$work/saver.log"; saver_pid=; return
  fi
  [ "${pixels:-0}" -gt 100 ] ||
    fail "$label: the screen shows no object after $deadline s (coloured pixels: ${pixels:-none})"
  # SIGTERM ends the show at once; a loaded machine may take a while to let it run, so
  # only a saver that goes on regardless fails here.
  kill -TERM "$saver_pid"
  local asked=${EPOCHREALTIME/[.,]/}
  if ! wait_until saver_ended; then
    fail "$label: still running $deadline s after SIGTERM"
    kill -KILL "$saver_pid"
  fi
  wait "$saver_pid" 2>/dev/null
  saver_pid=
  echo "$label: ended $(((${EPOCHREALTIME/[.,]/} - asked) / 1000)) ms after SIGTERM"
  wait_until shows_nothing || fail "$label: the picture stays after the end ($pixels coloured pixels)"
  [ $failures -eq $before ] && echo "$label: ok"
}

show "--root" "$kuvsaver" --root
show "--window-id" "$kuvsaver" --window-id "$root_id"
show "XSCREENSAVER_WINDOW" env XSCREENSAVER_WINDOW="$root_id" "$kuvsaver" --root

# A window of another program (xscreensaver's preview is one): the show covers it as a child.
xmessage -geometry 320x240+40+30 -name kuvix-host "host" >/dev/null 2>&1 &
host_pid=$!
host_id=
host_shown() {
  host_id=$(xwininfo -name kuvix-host 2>/dev/null | awk '/Window id:/ {print $4}')
  [ -n "$host_id" ] || ! kill -0 "$host_pid" 2>/dev/null
}
wait_until host_shown
if [ -z "$host_id" ]; then
  kill -0 "$host_pid" 2>/dev/null && fail "the host window did not appear within $deadline s" ||
    fail "xmessage, which shows the host window, ended by itself"
else
  (cd "$work/run" && exec "$kuvsaver" --window-id "$host_id" >"$work/saver.log" 2>&1) &
  saver_pid=$!
  host_size=$(xwininfo -id "$host_id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  has_child() { xwininfo -id "$host_id" -children | grep -q "\"kuvsaver\").*${host_size}+0+0" || saver_ended; }
  wait_until has_child
  xwininfo -id "$host_id" -children | grep -q "\"kuvsaver\").*${host_size}+0+0" ||
    fail "host window: no child of its size $host_size: $(xwininfo -id "$host_id" -children)"
  wait_until shows_object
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
