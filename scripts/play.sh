#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
spellframe_install_deps
cmake --preset release >/dev/null
cmake --build build/release --target spellframe
exec build/release/app/spellframe "$@"
