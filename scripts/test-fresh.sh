#!/usr/bin/env bash
# `make test-fresh`: the README's promise, that on a fresh machine `make test` installs
# what is missing, builds and passes, tried on a fresh minimal Debian root. debootstrap
# makes the root (variant minbase, with git and make and nothing else), the committed HEAD
# of this checkout is cloned into it, and `make test` runs there under chroot.
#   scripts/test-fresh.sh            the run
#   scripts/test-fresh.sh --mirror   only says which mirror the run would take
# The root is made anew for every run and removed afterwards; only debootstrap's archive
# of the base packages is kept, in ~/.cache/kuvix/fresh-root (KUVIX_FRESH_CACHE), so a
# second run downloads them no more. The mirror is the one this machine's own apt sources
# name for the release (KUVIX_FRESH_MIRROR overrides it). The root is made in /var/tmp
# (KUVIX_FRESH_WORK); it needs room for the packages and a full build, about 4 GB, and the
# run does not start with less than 5 GB free there.
#
# Everything the run mounts (proc, sys, the device nodes) is mounted in a mount namespace
# of its own, with the build in a process namespace of its own: when the run ends, however
# it ends, the mounts and every process left in the root end with it, and the root that is
# removed afterwards has nothing mounted in it.
set -euo pipefail

suite=bookworm
variant=minbase
base_packages=git,make
retries=5

say() { echo "test-fresh: $*"; }
fail() {
  echo "test-fresh: $*" >&2
  exit 1
}

# The build inside the root, in the namespaces the outer part made: mounts what a build
# needs and runs `make test` in the clone under chroot. Every mount is undone on the way
# out, whichever way that is.
mounted=()
inside() {
  local root=$1
  unmount_all() {
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
      umount "${mounted[index]}" 2>/dev/null || umount -l "${mounted[index]}" 2>/dev/null || true
    done
  }
  trap unmount_all EXIT
  mount_here() { # mount_here TARGET MOUNT-ARGUMENTS...
    local target=$1
    shift
    mount "$@" "$target"
    mounted+=("$target")
  }
  mount_here "$root/proc" -t proc proc
  mount_here "$root/sys" -t sysfs -o ro sysfs
  # A /dev of its own with the usual nodes, not the machine's whole /dev with its disks.
  mount_here "$root/dev" -t tmpfs -o mode=755,nosuid tmpfs
  local node
  for node in null zero full random urandom tty; do
    touch "$root/dev/$node"
    mount_here "$root/dev/$node" --bind "/dev/$node"
  done
  mkdir "$root/dev/pts" "$root/dev/shm"
  mount_here "$root/dev/pts" -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts
  ln -s pts/ptmx "$root/dev/ptmx"
  mount_here "$root/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev tmpfs
  ln -s /proc/self/fd "$root/dev/fd"
  ln -s /proc/self/fd/0 "$root/dev/stdin"
  ln -s /proc/self/fd/1 "$root/dev/stdout"
  ln -s /proc/self/fd/2 "$root/dev/stderr"

  # A fresh machine's environment: nothing of this one's but the CI flag, the number of
  # build jobs and the locale.
  local environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
                     TERM="${TERM:-dumb}" LANG=C.UTF-8)
  [ -n "${CI:-}" ] && environment+=(CI="$CI")
  [ -n "${JOBS:-}" ] && environment+=(JOBS="$JOBS")
  chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/bash -c 'cd /root/kuvix && make test'
}

if [ "${1:-}" = "--inside" ]; then
  inside "$2"
  exit
fi

# The mirror that this machine's apt sources use for the release: deb822 files first
# (Types, URIs and Suites fields), then one-line "deb [options] URI suite components" lists.
apt_etc=${KUVIX_FRESH_APT_ETC:-/etc/apt}
mirror_from_sources() {
  local file
  for file in "$apt_etc"/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v suite="$suite" '
      function flush() {
        if (enabled != "no" && index(" " types " ", " deb ") && index(" " suites " ", " " suite " ") && uris != "") {
          split(uris, list, " "); print list[1]; exit
        }
        types = ""; suites = ""; uris = ""; enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      { field = tolower($1); value = $0; sub(/^[^:]*:[ \t]*/, "", value) }
      field == "types:" { types = value }
      field == "suites:" { suites = value }
      field == "uris:" { uris = value }
      field == "enabled:" { enabled = tolower(value) }
      END { flush() }' "$file"
  done
  for file in "$apt_etc"/sources.list "$apt_etc"/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v suite="$suite" '
      $1 == "deb" {
        at = 2
        if ($at ~ /^\[/) { while (at <= NF && $at !~ /\]$/) at++; at++ }
        if ($(at + 1) == suite) { print $at; exit }
      }' "$file"
  done
}
mirror=${KUVIX_FRESH_MIRROR:-$(mirror_from_sources | head -n1)}
[ -n "$mirror" ] ||
  fail "this machine's apt sources name no mirror for Debian $suite; set KUVIX_FRESH_MIRROR to one"
if [ "${1:-}" = "--mirror" ]; then
  echo "$mirror"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  fail "needs root: it builds a Debian root with debootstrap, mounts proc, sys and dev in it and runs the tests there under chroot. Run it as root (sudo make test-fresh)."
fi
for tool in unshare chroot mount git; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing"
done
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
self="$source_dir/scripts/test-fresh.sh"

export DEBIAN_FRONTEND=noninteractive
if ! command -v debootstrap >/dev/null 2>&1; then
  say "installing debootstrap"
  apt-get -o Acquire::Retries=$retries update -qq
  apt-get -o Acquire::Retries=$retries install -y -qq --no-install-recommends debootstrap >/dev/null
fi

architecture=$(dpkg --print-architecture)
cache=${KUVIX_FRESH_CACHE:-${HOME:-/root}/.cache/kuvix/fresh-root}
work=${KUVIX_FRESH_WORK:-/var/tmp}
tarball="$cache/debian-$suite-$architecture-$variant-${base_packages//,/-}.tgz"
mkdir -p "$cache" "$work"

root=
log=
child=
# Runs a long step as a child and waits for it, so that a signal to this script is acted
# on at once rather than when the step is over (bash keeps a trap until a command in the
# foreground returns).
run_child() {
  local status=0
  "$@" &
  child=$!
  wait "$child" || status=$?
  child=
  return "$status"
}
# Removes the root, but only once nothing is mounted in it any more: a mount left there
# would let the removal reach into the machine's own files.
remove_root() {
  [ -n "$root" ] && [ -d "$root" ] || return 0
  if awk -v root="$root" '$5 == root || index($5, root "/") == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
    echo "test-fresh: something is still mounted in $root; it is left there" >&2
    return 0
  fi
  rm -rf --one-file-system "$root"
}
exit_status=
finish() {
  # Within the EXIT trap run from a signal's trap, $? is the last command's status, not
  # the one the signal's trap exits with.
  local status=${exit_status:-$?}
  remove_root
  [ -n "$log" ] && rm -f "$log"
  exit "$status"
}
trap finish EXIT
# The child is ended first. Every child is unshare, which waits for the process namespace
# it made and lets no signal but SIGKILL end it; ending, it takes the whole namespace with
# it (--kill-child), and the namespace its mounts.
stop() {
  if [ -n "$child" ]; then
    kill -KILL "$child" 2>/dev/null
    wait "$child" 2>/dev/null
  fi
  exit_status=$1
  exit "$1"
}
trap 'stop 129' HUP
trap 'stop 130' INT
trap 'stop 143' TERM

log=$(mktemp "$work/kuvix-fresh-log.XXXXXX")
# In namespaces of their own, a step's processes and mounts cannot outlive it, whichever
# way it ends; debootstrap too mounts proc and sys in the root while it installs.
isolated() { run_child unshare --mount --propagation private --pid --fork --kill-child -- "$@"; }
debootstrap_isolated() { isolated debootstrap "$@"; }

# debootstrap downloads with wget, which gives up on a dropped connection: it is tried
# again a few times before the run fails. The archive of the base packages is kept for
# 30 days; an older one is made anew, so the root follows the release's updates.
if [ ! -s "$tarball" ] || [ -z "$(find "$tarball" -mtime -30 2>/dev/null)" ]; then
  say "downloading the base packages of Debian $suite from $mirror into $tarball"
  made=
  for attempt in 1 2 3; do
    scratch=$(mktemp -d "$work/kuvix-fresh-tarball.XXXXXX")
    if debootstrap_isolated --variant="$variant" --include="$base_packages" --make-tarball="$tarball.part" \
         "$suite" "$scratch" "$mirror" >"$log" 2>&1; then
      made=yes
    fi
    rm -rf --one-file-system "$scratch"
    [ -n "$made" ] && break
    say "debootstrap failed (attempt $attempt of 3): $(tail -n 3 "$log")"
    sleep $((attempt * 10))
  done
  [ -n "$made" ] || { cat "$log" >&2; fail "could not download the base packages"; }
  mv "$tarball.part" "$tarball"
fi

# A disk that fills up halfway fails the build with a message about a file of the moment;
# the run says so at the start instead.
needed_kilobytes=$((5 * 1024 * 1024))
free_kilobytes=$(df --output=avail -k "$work" | tail -n1 | tr -d ' ')
[ "$free_kilobytes" -ge "$needed_kilobytes" ] ||
  fail "needs 5 GB free in $work for the root and its build, but there are only $((free_kilobytes / 1024)) MB"

started=$SECONDS
root=$(mktemp -d "$work/kuvix-fresh-root.XXXXXX")
chmod 755 "$root"
say "making a fresh root in $root"
debootstrap_isolated --variant="$variant" --include="$base_packages" --unpack-tarball="$tarball" \
  "$suite" "$root" "$mirror" >"$log" 2>&1 || { cat "$log" >&2; fail "debootstrap could not make the root"; }
# The root reaches the mirror by the same names and name servers as this machine.
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
cp /etc/hosts "$root/etc/hosts"

head=$(git -C "$source_dir" rev-parse HEAD)
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
  say "note: uncommitted changes are not tried; the fresh root gets the committed $head"
fi
git clone -q --no-hardlinks "$source_dir" "$root/root/kuvix"
git -C "$root/root/kuvix" checkout -q --detach "$head"
say "root ready after $((SECONDS - started)) s; running make test in it (commit $head)"

tests_started=$SECONDS
status=0
isolated bash "$self" --inside "$root" || status=$?
say "make test in the fresh root took $((SECONDS - tests_started)) s and $([ $status -eq 0 ] && echo passed || echo "failed ($status)")"
exit "$status"
