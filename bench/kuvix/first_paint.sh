#!/usr/bin/env bash
# Runs bench_first_paint on an Xvfb of its own: first_paint.sh BUILD_DIR [DISPLAY_NUMBER]
# (default 99). Pin it to one core for steadier figures: taskset -c N bench/kuvix/first_paint.sh build
set -euo pipefail
build=${1:-build}
number=${2:-99}
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$number" ] && break
  sleep 0.1
done
DISPLAY=":$number" "$build/bench/kuvix/bench_first_paint"
