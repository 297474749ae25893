#!/usr/bin/env bash
# scripts/install-deps.sh with stand-ins for dpkg-query, id and apt-get on the PATH: every
# package reads as missing, and apt-get answers as the test case says.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cat > "$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
exit 1
STANDIN
cat > "$work/bin/id" <<'STANDIN'
#!/bin/sh
echo 0
STANDIN
# apt-get: the first $LOCKED calls find the lock held by another process, then calls
# succeed, or fail with another error when $BROKEN is set. Every call is noted.
cat > "$work/bin/apt-get" <<'STANDIN'
#!/bin/sh
count=$(cat "$WORK/calls" 2>/dev/null || echo 0)
count=$((count + 1))
echo "$count" > "$WORK/calls"
echo "$*" >> "$WORK/log"
if [ "$count" -le "$LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
if [ -n "${BROKEN:-}" ]; then
  echo "E: Unable to locate package qt6-base-dev" >&2
  exit 100
fi
STANDIN
chmod +x "$work/bin/"*

run() {
  rm -f "$work/calls" "$work/log"
  env PATH="$work/bin:$PATH" WORK="$work" KUVIX_APT_LOCK_RETRY_SECONDS=0 KUVIX_APT_LOCK_WAIT_SECONDS=60 "$@" \
    bash "$source_dir/scripts/install-deps.sh" > "$work/out" 2>&1
}
fail() {
  echo "FAILED: $*"
  cat "$work/out"
  exit 1
}

# A lock held for two attempts: the script waits, then updates and installs.
run LOCKED=2 || fail "the script gave up while another package manager held the lock"
grep -q "waiting for it to finish" "$work/out" || fail "the wait is not announced"
[ "$(grep -c '^-o DPkg::Lock::Timeout=0 .*update' "$work/log")" -eq 3 ] || fail "update was not tried until the lock was free"
# A dropped connection to the mirror is tried again by apt-get itself, on every call.
[ "$(grep -c -- '-o Acquire::Retries=[1-9]' "$work/log")" -eq "$(wc -l < "$work/log")" ] ||
  fail "downloads are not retried: $(cat "$work/log")"
grep -q " install -y -qq --no-install-recommends .*qt6-translations-l10n.*xdg-utils.*libwmf-bin" "$work/log" ||
  fail "the packages were not installed"

# Any other failure ends the script at once with apt-get's message.
if run LOCKED=0 BROKEN=yes; then fail "a failed update counted as success"; fi
grep -q "Unable to locate package" "$work/out" || fail "apt-get's message is not shown"
[ "$(cat "$work/calls")" -eq 1 ] || fail "a failure other than the lock was tried again"
echo "install-deps: waits for the lock and stops at other failures"
