#!/usr/bin/env bash
# Runs every fuzzer of the fuzz build for the given number of seconds on its corpus.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-30}
status=0
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  echo "== $name for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$work" || status=1
  rm -rf "$work"
done
exit $status
