#!/usr/bin/env bash
# xscreensaver's settings dialog, run as a user who is not root on a fresh Xvfb display,
# with kuvsaver in that user's programs: it must read kuvsaver.xml from the folder where
# `cmake --install` puts it, without a warning, and find the option for the show's folder.
# The dialog reads its descriptions from the one folder it was built with, so the test
# shows it the installed entry there in a mount namespace of its own: the system's folder
# is never changed.
#   xscreensaver_settings_test.sh KUVSAVER BUILD_DIR
# Exits 77 (skipped) when xscreensaver, Xvfb, a user other than root, or mount
# namespaces are missing.
set -u
kuvsaver=$(realpath "$1")
build_dir=$(realpath "$2")
system_config=/usr/share/xscreensaver/config
for tool in xscreensaver-settings Xvfb unshare runuser; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done
[ -d "$system_config" ] || { echo "skipped: no $system_config"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to run the dialog as another user"; exit 77; }
id nobody >/dev/null 2>&1 || { echo "skipped: no user nobody"; exit 77; }

work=$(mktemp -d /tmp/kuvsaver-settings-XXXXXX)
chmod 755 "$work"
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

DESTDIR="$work/root" cmake --install "$build_dir" --component data >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
installed=$(cd "$work/root" && find . -name kuvsaver.xml | sed 's|^\.||')
[ "$installed" = "$system_config/kuvsaver.xml" ] || fail "kuvsaver.xml is installed as '$installed', not in $system_config"
grep -q 'arg="--folder %"' "$work/root$installed" || fail "the entry offers no folder for the show"
mkdir -p "$work/config"
cp "$system_config"/*.xml "$work/config/" 2>/dev/null
cp "$work/root$installed" "$work/config/kuvsaver.xml"

if ! unshare -m sh -c 'mount --bind "$1" "$2"' sh "$work/config" "$system_config" 2>"$work/unshare.log"; then
  echo "skipped: no private mount namespace here: $(cat "$work/unshare.log")"
  exit 77
fi

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; exit 77; }
display=":$(head -n1 "$work/display")"

home="$work/home"
mkdir -p "$home"
printf 'mode:\t\tone\nselected:\t0\nprograms:\t\\\n\t"Kuvix!-Show" kuvsaver --root --user-folder\t\\n\\\n\tmarbling --root\t\\n\n' >"$home/.xscreensaver"
chown -R nobody "$home"
timeout 8 unshare -m sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$work/config" "$system_config" \
  runuser -u nobody -- env HOME="$home" DISPLAY="$display" PATH="$(dirname "$kuvsaver"):/usr/bin:/bin" \
  XDG_DATA_HOME="$home/data" KUVIX_WINDOWS_DIR="$home/windows" xscreensaver-settings --debug >"$work/settings.log" 2>&1
status=$?
# The dialog runs until the time is up; ending before that is a failure of its own.
[ "$status" -eq 124 ] || fail "the dialog ended with $status: $(tail -n3 "$work/settings.log")"
grep -q "reading $system_config/kuvsaver.xml" "$work/settings.log" ||
  fail "the dialog never read kuvsaver.xml: $(grep -i 'kuvsaver\|reading' "$work/settings.log" | head -n5)"
if grep -iE 'warning|not a valid option|is required|does not begin with hyphen|error reading' "$work/settings.log" | grep -q kuvsaver; then
  fail "the dialog complains: $(grep -i kuvsaver "$work/settings.log" | grep -iE 'warning|valid|required|hyphen|error')"
fi

[ "$failures" -eq 0 ] && echo "xscreensaver settings: kuvsaver.xml read from $system_config"
exit "$failures"
