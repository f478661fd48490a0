#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
spellframe_install_deps
# The game alone: no tests or benchmarks (a tree the bench script configured keeps them off here).
cmake --preset release -DSPELLFRAME_TESTS=OFF -DSPELLFRAME_BENCH=OFF >/dev/null
cmake --build build/release --target spellframe
exec build/release/app/spellframe "$@"
