#!/usr/bin/env bash
# Kills the scripted game KILLS times (default 5000) at random moments and right after its
# writes, and checks the settings store after every kill (tests/crash/crash_test.py), on the
# sanitizer build. JOBS games run side by side (default: the number of cores).
#   scripts/crash.sh [KILLS] [JOBS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-5000}
jobs=${2:-$(nproc)}
seed=${3:-$RANDOM}
source scripts/deps.sh
SPELLFRAME_PACKAGES+=(libgtest-dev libgmock-dev python3)
spellframe_install_deps
spellframe_sanitizer_env
cmake --preset asan >/dev/null
cmake --build build/asan -j "$(nproc)" --target spellframe
python3 tests/crash/crash_test.py --binary build/asan/app/spellframe --content content \
  --kills "$kills" --jobs "$jobs" --seed "$seed"
