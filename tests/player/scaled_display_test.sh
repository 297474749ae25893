#!/usr/bin/env bash
# The display programs on scaled screens: kuvplay draws its frames at the screen's pixels,
# so its lines are one pixel wide and not a smaller picture enlarged (on X11 through Xvfb at
# scales 1.5 and 2, and on a Wayland desktop of scale 2 without XWayland, weston's headless
# back end), and kuvix's control panel opens on Wayland. The screens are read with xwd and
# with weston's own screenshooter.
#   scaled_display_test.sh KUVPLAY KUVIX OBJECT.3DL
# Exits 77 (skipped) when neither Xvfb nor weston, or the image tools, are there.
set -u
kuvplay=$(realpath "$1")
kuvix=$(realpath "$2")
object=$(realpath "$3")

for tool in convert compare; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
have_xvfb=yes have_weston=yes
for tool in Xvfb xwd; do command -v "$tool" >/dev/null 2>&1 || have_xvfb=; done
for tool in weston weston-screenshooter; do command -v "$tool" >/dev/null 2>&1 || have_weston=; done
if [ -z "$have_xvfb" ] && [ -z "$have_weston" ]; then
  echo "skipped: neither Xvfb nor weston is installed (scripts/install-deps.sh installs both)"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kuvix-scaled-XXXXXX")
server_pid=
program_pid=
stop_program() {
  [ -n "$program_pid" ] && { kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null; }
  program_pid=
}
stop_server() {
  [ -n "$server_pid" ] && { kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; }
  server_pid=
}
cleanup() {
  stop_program
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/runtime" "$work/show" "$work/shots" "$work/home" "$work/panel"
chmod 700 "$work/runtime"
cp "$object" "$work/show/object.3DL"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" KUVIX_WINDOWS_DIR="$work/home/windows"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Takes a screenshot of the display in use into $work/shot.png.
screenshot() {
  rm -f "$work/shot.png"
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    # The screenshooter names its file by the time.
    rm -f "$work/shots"/*.png
    (cd "$work/shots" && timeout 10 weston-screenshooter >/dev/null 2>&1)
    local shot
    shot=$(ls "$work/shots"/*.png 2>/dev/null | head -n1)
    [ -n "$shot" ] && mv "$shot" "$work/shot.png"
  else
    xwd -root -silent | convert xwd:- "$work/shot.png" 2>/dev/null
  fi
  [ -s "$work/shot.png" ]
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

# kuvplay tumbles the object in yellow on black. Lines one screen pixel wide hardly ever
# fill a 2 x 2 square; a picture enlarged from fewer pixels is made of such squares.
check_sharp_frame() {
  local where=$1 expected_size=$2
  (cd "$work/show" && exec "$kuvplay") >"$work/kuvplay.log" 2>&1 &
  program_pid=$!
  if ! wait_for_pixels yellow 200; then
    fail "$where: kuvplay drew no frame"; cat "$work/kuvplay.log"
  else
    local size yellow squares
    size=$(convert "$work/shot.png" -format '%wx%h' info:)
    [ "$size" = "$expected_size" ] || fail "$where: the screen is $size pixels, not $expected_size"
    convert "$work/shot.png" -fill black +opaque yellow -fill white -opaque yellow "$work/lines.png"
    yellow=$(convert "$work/lines.png" -colorspace Gray -format '%[fx:round(mean*w*h)]' info:)
    squares=$(convert "$work/lines.png" -morphology Erode Rectangle:2x2 -colorspace Gray \
      -format '%[fx:round(mean*w*h)]' info:)
    echo "$where: $yellow yellow pixels, $squares of them fill a 2 x 2 square"
    [ $((squares * 10)) -lt "$yellow" ] || fail "$where: kuvplay's frame is enlarged from fewer pixels"
  fi
  stop_program
}

if [ -n "$have_xvfb" ]; then
  for scale in 1.5 2; do
    exec 3>"$work/display"
    Xvfb -displayfd 3 -br -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      sleep 0.1
    done
    exec 3>&-
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(head -n1 "$work/display")" QT_SCALE_FACTOR=$scale
      check_sharp_frame "X11 at scale $scale" 1600x1200
      unset DISPLAY QT_SCALE_FACTOR
    else
      fail "Xvfb did not start"; cat "$work/xvfb.log"
    fi
    stop_server
    : >"$work/display"
  done
fi

if [ -n "$have_weston" ]; then
  socket=kuvix-test-$$
  # The screenshooter needs --debug; pixman paints without a graphics card.
  weston --backend=headless-backend.so --use-pixman --socket="$socket" --width=800 --height=600 --scale=2 \
    --idle-time=0 --debug >"$work/weston.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    [ -S "$work/runtime/$socket" ] && break
    sleep 0.1
  done
  if [ -S "$work/runtime/$socket" ]; then
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
    check_sharp_frame "Wayland at scale 2" 1600x1200
    # kuvix's control panel opens on the grey of its pages.
    (cd "$work/panel" && exec "$kuvix") >"$work/kuvix.log" 2>&1 &
    program_pid=$!
    wait_for_pixels 'rgb(192,192,192)' 100000 || { fail "Wayland: kuvix's control panel did not show"; cat "$work/kuvix.log"; }
    stop_program
  else
    fail "weston did not start"; cat "$work/weston.log"
  fi
  stop_server
fi

[ "$failures" -eq 0 ] && echo "passed"
exit $((failures > 0))
