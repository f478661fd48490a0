#!/usr/bin/env bash
# The soak on the sanitizer build: one run of the game plays all 240 levels of the default pack
# in every puzzle language, with wrong words, both hints and replays, checks the saved progress
# and the coins after every level, and holds its memory at the end within 10% of the memory
# after the first episode (tests/soak/soak_test.py prints the figures per episode).
#   scripts/soak.sh [extra soak_test.py options, e.g. --languages 2 --seed 7]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
SPELLFRAME_PACKAGES+=(libgtest-dev libgmock-dev python3)
spellframe_install_deps
cmake --preset asan >/dev/null
cmake --build build/asan -j "$(nproc)" --target spellframe
# A small quarantine: freed blocks held back for use-after-free checks would otherwise count
# as resident memory until the default 256 MB of them fill up.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=4}
spellframe_sanitizer_env
exec python3 tests/soak/soak_test.py --binary build/asan/app/spellframe --content content "$@"
