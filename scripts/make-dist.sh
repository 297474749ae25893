#!/bin/sh
# Fills a distribution folder from a build: setup and the programs, stripped, the mesh
# module they open beside themselves (kuvix-mesh.so, stripped), the help and
# information files, the icon, the demo objects, and setup's scripts and read-me. Running
# setup from that folder installs the suite.
#   scripts/make-dist.sh BUILD_FOLDER DIST_FOLDER
set -eu
build=$1
dist=$2
source=$(cd "$(dirname "$0")/.." && pwd)

rm -rf "$dist"
mkdir -p "$dist"

missing=""
for program in setup kuvix kuvplay kuvsaver; do
    found=$(find "$build" -type f -name "$program" -perm -u+x -not -path '*/CMakeFiles/*' | head -n 1)
    if [ -z "$found" ]; then
        missing="$missing $program"
        continue
    fi
    cp "$found" "$dist/$program"
    strip "$dist/$program"
done

module=$(find "$build" -type f -name kuvix-mesh.so -not -path '*/CMakeFiles/*' | head -n 1)
if [ -n "$module" ]; then
    cp "$module" "$dist/kuvix-mesh.so"
    strip --strip-unneeded "$dist/kuvix-mesh.so"
else
    missing="$missing kuvix-mesh.so"
fi

cp "$source"/data/help/* "$dist/"
cp "$source/data/kuvix.svg" "$dist/"
cp "$source/data/setup/pm_ini.inf" "$source/data/setup/setup.txt" "$dist/"
cp "$source/data/setup/install.inf" "$dist/install.inf"

# Every demo object is copied and named in the script, under its own name.
if [ -d "$source/data/demo" ]; then
    for demo in "$source"/data/demo/*; do
        [ -f "$demo" ] || continue
        name=$(basename "$demo")
        case "$name" in
            *.3[Dd][Ll]) cp "$demo" "$dist/$name"; printf '%s,%s\n' "$name" "$name" >> "$dist/install.inf" ;;
        esac
    done
fi

echo "Distribution folder: $dist"
if [ -n "$missing" ]; then
    echo "Not built, so missing from the distribution:$missing" >&2
fi
