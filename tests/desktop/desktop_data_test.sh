#!/usr/bin/env bash
# What the suite installs for the desktop, checked by the desktop's own tools: the desktop
# entries (desktop-file-validate), the manuals (mandoc -Tlint), the AppStream metainfo
# (appstreamcli validate --no-net), the file type (update-mime-database into a scratch
# XDG_DATA_HOME, then gio info: 3DL objects by their content whatever their name, colour
# lookup tables named *.3dl not), and where `cmake --install --component data` puts it
# all (DESTDIR).
#   desktop_data_test.sh SOURCE_DIR BUILD_DIR
# Exits 77 (skipped) when one of the tools is missing.
set -u
source_dir=$1
build_dir=$2
for tool in desktop-file-validate mandoc appstreamcli update-mime-database gio; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/kuvix-desktop-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

for entry in kuvix.desktop kuvplay.desktop; do
  report=$(desktop-file-validate "$source_dir/data/$entry" 2>&1) || fail "$entry: $report"
  grep -q '^MimeType=model/x-kuvix-3dl;$' "$source_dir/data/$entry" || fail "$entry names no file type"
  grep -Eq '^Exec=[^ ]+ --user-folder %[fF]$' "$source_dir/data/$entry" || fail "$entry: Exec takes no file in the user's folder"
done
for page in "$source_dir"/data/man/*; do
  report=$(mandoc -Tlint "$page" 2>&1) || fail "$(basename "$page"): $report"
  [ -z "$report" ] || fail "$(basename "$page"): $report"
done
report=$(appstreamcli validate --no-net --pedantic "$source_dir"/data/*.metainfo.xml 2>&1) || fail "metainfo: $report"
grep -q 'Validation was successful.$' <<<"$report" || fail "metainfo: $report"

# The file type, as a desktop sees it once the package is installed for this user.
export XDG_DATA_HOME="$work/data" XDG_DATA_DIRS=/usr/share
mkdir -p "$XDG_DATA_HOME/mime/packages"
cp "$source_dir/data/kuvix-mime.xml" "$XDG_DATA_HOME/mime/packages/kuvix.xml"
update-mime-database "$XDG_DATA_HOME/mime" || fail "update-mime-database refused the package"
mkdir -p "$work/files"
cp "$source_dir/data/demo/HAUS.3DL" "$work/files/HAUS.3DL"
cp "$source_dir/data/demo/TISCH.3DL" "$work/files/tisch.3dl"
cp "$source_dir/tests/data/3dl/unix_line_ends.3DL" "$work/files/object-without-ending"
cp "$source_dir/tests/data/desktop/warm.3dl" "$source_dir/tests/data/desktop/film.3DL" "$work/files/"
content_type() { gio info -a standard::content-type "$1" | awk '/standard::content-type:/ {print $2}'; }
# file | the type gio must give (or !type: any but that one)
cases=(
  "HAUS.3DL|model/x-kuvix-3dl"
  "tisch.3dl|model/x-kuvix-3dl"
  "object-without-ending|model/x-kuvix-3dl"
  "warm.3dl|!model/x-kuvix-3dl"
  "film.3DL|!model/x-kuvix-3dl"
)
for case in "${cases[@]}"; do
  file=${case%%|*}
  wanted=${case#*|}
  got=$(content_type "$work/files/$file")
  if [ "${wanted#!}" != "$wanted" ]; then
    [ -n "$got" ] && [ "$got" != "${wanted#!}" ] || fail "$file is taken for '$got'"
  else
    [ "$got" = "$wanted" ] || fail "$file is '$got', not $wanted"
  fi
done
grep -q '<comment xml:lang="de">Kuvix!-3D-Objekt</comment>' "$source_dir/data/kuvix-mime.xml" || fail "no German comment"

# Where the installation puts the desktop's files (the data alone: the programs' own
# installation is plain, and a sanitizer build's programs are large).
DESTDIR="$work/root" cmake --install "$build_dir" --component data >"$work/install.log" 2>&1 || { fail "cmake --install"; cat "$work/install.log"; }
prefix=$(awk -F= '/^CMAKE_INSTALL_PREFIX:/ {print $2}' "$build_dir/CMakeCache.txt")
for installed in share/applications/kuvix.desktop share/applications/kuvplay.desktop share/mime/packages/kuvix.xml \
                 share/metainfo/net.kuvix.kuvix.metainfo.xml share/man/man1/kuvix.1 share/man/man1/kuvplay.1 \
                 share/man/man1/kuvtool.1 share/man/man6/kuvsaver.6 share/kuvix/demo/HAUS.3DL \
                 share/icons/hicolor/scalable/apps/kuvix.svg; do
  [ -f "$work/root$prefix/$installed" ] || fail "not installed: $prefix/$installed"
done
if [ -d /usr/share/xscreensaver/config ] && [[ "$prefix" =~ ^/usr(/local)?/?$ ]]; then
  [ -f "$work/root/usr/share/xscreensaver/config/kuvsaver.xml" ] ||
    fail "kuvsaver.xml is not where xscreensaver reads it: $(cd "$work/root" && find . -name kuvsaver.xml)"
fi

[ "$failures" -eq 0 ] && echo "desktop data: all checks passed"
exit "$failures"
