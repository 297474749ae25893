#!/usr/bin/env bash
# The window layer's tests that need an X11 display of their own: the cases named
# WithoutAWindowManager on a fresh Xvfb display, then those named UnderAWindowManager with
# openbox framing the windows (the binary is the window layer's test program).
#   window_manager_test.sh TEST_BINARY
# Exits 77 (skipped) when Xvfb, openbox or xprop is missing.
set -u
binary=$(realpath "$1")
# Under the sanitizers, what the desktop's libraries leak is not counted against us.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/../support" && pwd)/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kuvix-wm-XXXXXX")
xvfb_pid=
wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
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
export HOME="$work" XDG_CONFIG_HOME="$work/config"

# First the cases that play a window manager themselves, on the display without one.
QT_QPA_PLATFORM=xcb "$binary" --gtest_filter='WithoutAWindowManager.*' >"$work/test.log" 2>&1
status=$?
cat "$work/test.log"
[ $status -eq 0 ] || exit 1
grep -q '^\[       OK \] WithoutAWindowManager\.' "$work/test.log" || { echo "FAILED: no case ran"; exit 1; }
! grep -q '^\[  SKIPPED \]' "$work/test.log" || { echo "FAILED: a case was skipped without a window manager"; exit 1; }

openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "skipped: openbox did not start"; cat "$work/openbox.log"
  exit 77
fi

# Every case has to run here: a skip would mean that no frame was seen.
QT_QPA_PLATFORM=xcb "$binary" --gtest_filter='UnderAWindowManager.*' >"$work/test.log" 2>&1
status=$?
cat "$work/test.log"
[ $status -eq 0 ] || exit 1
grep -q '^\[       OK \] UnderAWindowManager\.' "$work/test.log" || { echo "FAILED: no case ran"; exit 1; }
! grep -q '^\[  SKIPPED \]' "$work/test.log" || { echo "FAILED: a case was skipped under openbox"; exit 1; }
