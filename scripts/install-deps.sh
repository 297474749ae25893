#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, testing and running the suite need,
# but only those that are missing, so a second run costs a dpkg query and nothing else.
#   scripts/install-deps.sh            build, tests, benchmarks, Qt, fonts, Xvfb and the
#                                      X tools the screen saver's display test reads with
#   scripts/install-deps.sh fuzz       additionally clang with libFuzzer
# When another package manager holds its lock (a second build installing at the same time,
# an update running in the background), the script waits for it instead of failing.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config
  libfreetype-dev libfontconfig-dev
  # The faces text is drawn with: "Arial" is Liberation Sans by fontconfig's metric alias;
  # "Sans" (the system font, bold, and the installer's title, bold italic) is DejaVu Sans,
  # whose oblique faces come apart from the upright ones. tests/support/installed_fonts.h
  # names the files the tests expect of them.
  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev
  # The OBJ reader the load benchmark compares the 3DL reader with.
  libtinyobjloader-dev
  qt6-base-dev libgl-dev
  # The size of a foreign window and the root window's id, for the screen saver under xscreensaver.
  libxcb1-dev
  # The Damage extension, with which the start-up benchmark sees a program's first paint.
  libxcb-damage0-dev
  # Qt's own dialog texts in German.
  qt6-translations-l10n
  # xdg-open, which hands files to the desktop's editor and paint program.
  xdg-utils
  # An independent metafile reader (wmf2gd), with which the tests read exported metafiles,
  # and the fonts it draws text with, which its package only recommends: without them it
  # reads no metafile that has text.
  libwmf-bin fonts-urw-base35
  xvfb
  # The desktop's own checks of what is installed for it (with gio and desktop-file-validate
  # below): the file type (update-mime-database), the manuals, the AppStream metainfo, and
  # xscreensaver's settings dialog reading the saver's entry.
  shared-mime-info mandoc appstream xscreensaver
  # Wayland: Qt's platform for it, and weston's headless desktop on which the tests run the
  # programs at a scale of 2.
  qt6-wayland weston
  # xwd, xwininfo, xmessage and convert: the screen saver's display test reads the screen with them.
  x11-apps x11-utils imagemagick
  # Mesh models in (OBJ, STL, PLY, glTF, ...), pictures out as PNG.
  libassimp-dev libpng-dev
  # assimp's own command-line reader and writer, which the mesh tests compare with and make
  # their fixtures by; an independent SVG renderer (rsvg-convert) for the SVG export's tests.
  assimp-utils librsvg2-bin
  # A window manager: the tests of framed windows' placement run under openbox.
  openbox
  # desktop-file-validate and gio: the tests check the desktop entries in data/ and the menu
  # entries setup makes with them, launch kuvix through its entry and read the file type.
  desktop-file-utils libglib2.0-bin
)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_command=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_command=(sudo)
else
  echo "Packages are missing (${missing[*]}) and neither root nor sudo is available." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive

# How often a download is tried before apt-get gives up: a dropped connection to the
# mirror should cost a moment, not the run.
download_retries=${KUVIX_APT_RETRIES:-5}
# How long to wait for another package manager, and how often to look again.
lock_wait_seconds=${KUVIX_APT_LOCK_WAIT_SECONDS:-1800}
lock_retry_seconds=${KUVIX_APT_LOCK_RETRY_SECONDS:-5}

# Runs apt-get; while its lock is held by another package manager, waits and tries again.
apt_get() {
  local output status started=$SECONDS
  while :; do
    status=0
    output=$("${sudo_command[@]}" apt-get -o DPkg::Lock::Timeout="$lock_retry_seconds" \
               -o Acquire::Retries="$download_retries" "$@" 2>&1) || status=$?
    if [ "$status" -eq 0 ]; then
      [ -n "$output" ] && printf '%s\n' "$output"
      return 0
    fi
    if ! grep -qiE 'could not get lock|unable to lock|unable to acquire' <<<"$output" ||
       [ $((SECONDS - started)) -ge "$lock_wait_seconds" ]; then
      printf '%s\n' "$output" >&2
      return "$status"
    fi
    if [ -z "${announced:-}" ]; then
      echo "Another package manager is running; waiting for it to finish..."
      announced=yes
    fi
    sleep "$lock_retry_seconds"
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
