#!/usr/bin/env bash
# scripts/test-fresh.sh without making a root: which mirror it takes from apt sources of
# either form, and that without root it says so and makes nothing.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

# Each case: the files of an apt configuration folder, and the mirror expected of them
# (none: the script must refuse, naming KUVIX_FRESH_MIRROR).
check_mirror() {
  local label=$1 expected=$2 out status=0
  out=$(env KUVIX_FRESH_APT_ETC="$work/apt" bash "$source_dir/scripts/test-fresh.sh" --mirror 2>&1) || status=$?
  if [ "$expected" = none ]; then
    [ $status -ne 0 ] && grep -q KUVIX_FRESH_MIRROR <<<"$out" || fail "$label: took \"$out\" ($status)"
  else
    [ $status -eq 0 ] && [ "$out" = "$expected" ] || fail "$label: took \"$out\" ($status), not $expected"
  fi
  rm -rf "$work/apt"
}
sources() { mkdir -p "$work/apt/sources.list.d"; cat > "$work/apt/sources.list.d/$1"; }

sources debian.sources <<'APT'
Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main

Types: deb deb-src
# a comment between the fields
URIs: http://mirror.example/debian http://second.example/debian
Suites: bookworm bookworm-updates
Components: main
APT
check_mirror "the release's paragraph after the security one" http://mirror.example/debian

sources debian.sources <<'APT'
Types: deb
URIs: http://off.example/debian
Suites: bookworm
Enabled: no

Types: deb-src
URIs: http://source.example/debian
Suites: bookworm

Types: deb
URIs: http://on.example/debian
Suites: bookworm
APT
check_mirror "a disabled and a source-only paragraph are passed over" http://on.example/debian

mkdir -p "$work/apt"
cat > "$work/apt/sources.list" <<'APT'
# deb http://commented.example/debian bookworm main
deb-src http://source.example/debian bookworm main
deb http://updates.example/debian bookworm-updates main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://list.example/debian bookworm main
APT
check_mirror "a one-line list with options" http://list.example/debian

sources ubuntu.sources <<'APT'
Types: deb
URIs: http://archive.example/ubuntu
Suites: jammy jammy-updates
APT
check_mirror "no source for the release" none

# Without root: the reason, and nothing made.
mkdir -p "$work/bin" "$work/fresh"
printf '#!/bin/sh\necho 1000\n' > "$work/bin/id"
chmod +x "$work/bin/id"
status=0
out=$(env PATH="$work/bin:$PATH" KUVIX_FRESH_MIRROR=http://mirror.example/debian KUVIX_FRESH_WORK="$work/fresh" \
        KUVIX_FRESH_CACHE="$work/cache" bash "$source_dir/scripts/test-fresh.sh" 2>&1) || status=$?
[ $status -ne 0 ] || fail "ran without root"
grep -q "needs root" <<<"$out" || fail "without root it does not say why: $out"
[ -z "$(ls -A "$work/fresh")" ] && [ ! -e "$work/cache" ] || fail "without root it made $(ls -A "$work/fresh" "$work/cache" 2>&1)"
echo "test-fresh: takes the release's mirror from apt sources and refuses without root"
