#!/usr/bin/env bash
# scripts/run-kuvix.sh with a stand-in for kuvix that notes the folder it was started in.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/kuvix" "$work/data"
cat > "$work/build/kuvix/kuvix" <<STANDIN
#!/bin/sh
pwd > "$work/started-in"
STANDIN
chmod +x "$work/build/kuvix/kuvix"
fail() {
  echo "FAILED: $*"
  exit 1
}
run() {
  env XDG_DATA_HOME="$work/data" WAYLAND_DISPLAY=stand-in bash "$source_dir/scripts/run-kuvix.sh" "$work/build" \
    > "$work/out" 2>&1 || fail "run-kuvix.sh failed: $(cat "$work/out")"
}

# The first run makes the user's folder with the demo objects and starts kuvix there.
run
folder="$work/data/kuvix"
[ "$(cat "$work/started-in")" = "$folder" ] || fail "kuvix started in $(cat "$work/started-in"), not $folder"
demos=$(cd "$folder" && ls)
[ "$(echo "$demos" | wc -l)" -ge 4 ] || fail "the demo objects are missing: $demos"
for demo in "$source_dir"/data/demo/*.3DL; do
  cmp -s "$demo" "$folder/$(basename "$demo")" || fail "$(basename "$demo") was not copied"
done
# The player takes DEMO.3DL as the only file of a folder; the demos must not hide each other.
if echo "$demos" | grep -qix "demo.3dl"; then fail "a DEMO.3DL among the demo objects"; fi

# Later runs keep what the user did there.
rm "$folder/$(basename "$(ls "$source_dir"/data/demo/*.3DL | head -1)")"
echo "settings" > "$folder/3d_ini.dat"
run
[ "$(ls "$folder" | wc -l)" -eq "$(echo "$demos" | wc -l)" ] || fail "a deleted demo came back"
[ "$(cat "$folder/3d_ini.dat")" = "settings" ] || fail "the settings were touched"
echo "run-kuvix: starts kuvix in the user's folder, made once with the demo objects"
