#!/usr/bin/env bash
# Runs bench_first_paint on an Xvfb of its own:
#   first_paint.sh BUILD_DIR [DISPLAY_NUMBER [ROUNDS]]
# (defaults build, 99 and 5). Each round is 16 turns of both programs and gives its own
# ratio of the medians; the rounds' median, minimum and maximum follow them. Run it on a
# quiet machine: the programs' start is mostly loading libraries and fonts, which a busy
# machine slows more for the program that loads more.
# CORES=LIST pins the run (a taskset list such as 7-9): the server gets the first core of
# the list and the benchmark with the programs the others, as a desktop's server and its
# clients run side by side; a list of one core holds all three.
set -euo pipefail
build=${1:-build}
number=${2:-99}
rounds=${3:-5}
cores=${CORES:-}

if [ -e "/tmp/.X$number-lock" ]; then
  echo "display :$number is in use (/tmp/.X$number-lock); name another" >&2
  exit 1
fi

server_cores=""
client_cores=""
if [ -n "$cores" ]; then
  expanded=$(python3 -c 'import sys
out = []
for part in sys.argv[1].split(","):
    a, _, b = part.partition("-")
    out += range(int(a), int(b or a) + 1)
print(" ".join(map(str, out)))' "$cores")
  read -r -a list <<< "$expanded"
  server_cores=${list[0]}
  if [ "${#list[@]}" -gt 1 ]; then
    client_cores=$(IFS=,; echo "${list[*]:1}")
  else
    client_cores=${list[0]}
  fi
fi

pin() {
  if [ -n "$1" ]; then taskset -c "$1" "${@:2}"; else "${@:2}"; fi
}

# Started directly (not through a function, which would run in a subshell of its own), so
# that $! is the server itself.
if [ -n "$server_cores" ]; then
  taskset -c "$server_cores" Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
else
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
fi
server=$!
# The server is ended and waited for, so that the next run finds the display number free.
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$number" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb :$number did not start" >&2; exit 1; }
  sleep 0.1
done

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); cores: ${cores:-any}"
output=$(DISPLAY=":$number" pin "$client_cores" "$build/bench/kuvix/bench_first_paint" \
           --benchmark_repetitions="$rounds" --benchmark_report_aggregates_only=false 2>&1)
echo "$output" | grep -E '^BM_|^-|^Benchmark|ERROR' || true
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$output" | python3 -c 'import re, sys, statistics
rows = [l for l in sys.stdin if l.startswith("BM_") and "_median" not in l and "_mean" not in l
        and "_stddev" not in l and "_cv" not in l]
def values(name):
    return [float(m.group(1)) for l in rows for m in [re.search(name + r"=([0-9.]+)", l)] if m]
ratios, own, plain = values("ratio"), values("kuvix_ms"), values("qt_ms")
if ratios:
    print("rounds %d: ratio median %.3f, range %.3f-%.3f; kuvix %.1f-%.1f ms, Qt window %.1f-%.1f ms"
          % (len(ratios), statistics.median(ratios), min(ratios), max(ratios), min(own), max(own), min(plain), max(plain)))
else:
    print("no round finished")
    sys.exit(1)'
