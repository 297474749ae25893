#!/usr/bin/env bash
# Runs every fuzzer of the fuzz build for the given number of seconds, FUZZ_JOBS of them at a
# time (one process, one core each; default: as many as there are cores).
#
# Each target grows its own corpus in $FUZZ_CORPUS/NAME (default
# ${XDG_CACHE_HOME:-~/.cache}/kuvix/fuzz-corpus/NAME), outside the source tree and kept
# between runs; the seeds in fuzz/corpus/NAME are read along with it and never written.
# Inputs reach FUZZ_MAX_LEN bytes (default 131072: past the 30000-byte chunks of the
# readers, a few chunks long). A finding is written to $FUZZ_CORPUS/NAME-crash-* and makes
# the script fail. Each target's log is $FUZZ_CORPUS/NAME.log; the last line of every log
# (runs, coverage, corpus) is printed at the end. FUZZ_TARGETS="load3dl plg" runs only those.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-30}
jobs=${FUZZ_JOBS:-$(nproc)}
max_len=${FUZZ_MAX_LEN:-131072}
corpora=${FUZZ_CORPUS:-${XDG_CACHE_HOME:-$HOME/.cache}/kuvix/fuzz-corpus}
mkdir -p "$corpora"

run_one() {
  local fuzzer=$1 name corpus seeds
  name=$(basename "$fuzzer")
  name=${name#fuzz_}
  corpus="$corpora/$name"
  seeds="fuzz/corpus/$name"
  mkdir -p "$corpus"
  [ -d "$seeds" ] || seeds=
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="$corpora/$name-crash-" "$corpus" $seeds \
      >"$corpora/$name.log" 2>&1; then
    echo "== $name: no finding"
  else
    echo "== $name: FAILED (see $corpora/$name.log)"
    return 1
  fi
}
export -f run_one
export seconds max_len corpora

status=0
if [ -n "${FUZZ_TARGETS:-}" ]; then
  fuzzers=$(for name in $FUZZ_TARGETS; do echo "$build/fuzz/fuzz_$name"; done)
else
  fuzzers=$(printf '%s\n' "$build"/fuzz/fuzz_*)
fi
echo "$fuzzers" | while read -r fuzzer; do [ -x "$fuzzer" ] && echo "$fuzzer"; done |
  xargs -r -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} || status=1

echo "$fuzzers" | while read -r fuzzer; do
  log="$corpora/$(basename "$fuzzer" | sed 's/^fuzz_//').log"
  [ -f "$log" ] || continue
  echo "-- $(basename "$log" .log): $(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE)' "$log" | tail -1)"
  grep -E '^stat::number_of_executed_units' "$log" || true
done
exit $status
