#!/usr/bin/env bash
# Rebuilds the default pack's levels and pictures from tools/levelgen/curated.tsv.
#
# Only needed when the level list changes: the committed content/ is the source of truth and
# the game's build never runs this. It installs the pinned emoji data into the git-ignored
# folder tools/levelgen/.data/ (npm registry), builds the tool, writes content/Levels,
# content/Pictures and content/Flags, then checks that every picture draws.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
data="$root/tools/levelgen/.data"
build="${BUILD_DIR:-$root/build/levelgen}"

if [ ! -d "$data/node_modules/@twemoji/svg" ]; then
    mkdir -p "$data"
    cp "$root/tools/levelgen/package.json" "$root/tools/levelgen/package-lock.json" "$data/"
    npm ci --prefix "$data" --no-audit --no-fund
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target spellframe-levelgen spellframe-svgcheck

cd "$root"
"$build/tools/levelgen/spellframe-levelgen" build
if [ "${1:-}" = "--candidates" ]; then
    "$build/tools/levelgen/spellframe-levelgen" candidates --out "$data/candidates.tsv"
    echo "candidates written to $data/candidates.tsv"
fi
"$build/tools/levelgen/spellframe-svgcheck" content/Pictures content/Flags
