#!/usr/bin/env bash
# The display programs on a Wayland desktop with a scale of 2 (weston's headless back end,
# without XWayland): kuvplay draws its frames at the screen's pixels, so its lines are one
# pixel wide and not a picture of half the size enlarged, and kuvix's control panel opens.
# What the desktop shows is read with weston's own screenshooter.
#   wayland_display_test.sh KUVPLAY KUVIX OBJECT.3DL
# Exits 77 (skipped) when weston or the image tools are missing.
set -u
kuvplay=$(realpath "$1")
kuvix=$(realpath "$2")
object=$(realpath "$3")

for tool in weston weston-screenshooter convert compare; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kuvix-wayland-XXXXXX")
weston_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/runtime" "$work/show" "$work/shots" "$work/home"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" KUVIX_WINDOWS_DIR="$work/home/windows"
unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
socket=kuvix-test-$$
# The screenshooter needs --debug; pixman paints without a graphics card.
weston --backend=headless-backend.so --use-pixman --socket="$socket" --width=800 --height=600 --scale=2 \
  --idle-time=0 --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$work/runtime/$socket" ] && break
  sleep 0.1
done
if [ ! -S "$work/runtime/$socket" ]; then
  echo "skipped: weston did not start"; cat "$work/weston.log"
  exit 77
fi
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Takes a screenshot into $work/shot.png; the screenshooter names its file by the time.
screenshot() {
  rm -f "$work/shots"/*.png
  (cd "$work/shots" && timeout 10 weston-screenshooter >/dev/null 2>&1)
  local shot
  shot=$(ls "$work/shots"/*.png 2>/dev/null | head -n1)
  [ -n "$shot" ] && mv "$shot" "$work/shot.png"
}

# Pixels of the given colour in the screenshot.
pixels_of() {
  convert "$work/shot.png" -fill black +opaque "$1" -fill white -opaque "$1" -colorspace Gray \
    -format '%[fx:round(mean*w*h)]' info:
}

# Waits by state, not by time: until the screen shows at least $2 pixels of colour $1.
wait_for_pixels() {
  local colour=$1 least=$2
  for _ in $(seq 60); do
    sleep 0.5
    screenshot || continue
    [ "$(pixels_of "$colour")" -ge "$least" ] && return 0
  done
  return 1
}

# kuvplay tumbles the object in yellow on black.
cp "$object" "$work/show/object.3DL"
(cd "$work/show" && exec "$kuvplay") >"$work/kuvplay.log" 2>&1 &
program_pid=$!
if ! wait_for_pixels yellow 200; then
  fail "kuvplay drew no frame on Wayland"; cat "$work/kuvplay.log"
else
  size=$(convert "$work/shot.png" -format '%wx%h' info:)
  [ "$size" = "1600x1200" ] || fail "the screenshot is $size, not the 1600x1200 pixels of a scale-2 screen"
  # A picture drawn at half the size and enlarged is made of 2 x 2 blocks: shrunk to every
  # second pixel and grown again it stays the same. A frame at the screen's pixels does not.
  # Only the frame's lines count: the desktop around them is drawn by weston.
  convert "$work/shot.png" -fill black +opaque yellow "$work/lines.png"
  convert "$work/lines.png" -sample 50% -sample 200% "$work/blocks.png"
  differing=$(compare -metric AE "$work/lines.png" "$work/blocks.png" null: 2>&1 | cut -d' ' -f1)
  yellow=$(pixels_of yellow)
  echo "kuvplay: $yellow yellow pixels, $differing differ from a picture of 2 x 2 blocks"
  [ "${differing%.*}" -gt $((yellow / 4)) ] || fail "kuvplay's frame is enlarged from half the screen's pixels"
fi
kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null; program_pid=

# kuvix's control panel opens on the grey of its pages.
mkdir -p "$work/panel"
(cd "$work/panel" && exec "$kuvix") >"$work/kuvix.log" 2>&1 &
program_pid=$!
if ! wait_for_pixels 'rgb(192,192,192)' 100000; then
  fail "kuvix's control panel did not show on Wayland"; cat "$work/kuvix.log"
fi
kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null; program_pid=

[ "$failures" -eq 0 ] && echo "passed"
exit $((failures > 0))
