#!/usr/bin/env bash
# Installs what is missing, builds everything with the address and undefined-behaviour
# sanitizers (the `asan` preset: RelWithDebInfo, warnings as errors) and runs the whole test
# suite there: unit tests, scenario scripts, the window smoke tests, the kill harness and the
# damaged-input tables. Any sanitizer report fails the test that provoked it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
SPELLFRAME_PACKAGES+=("${SPELLFRAME_TEST_PACKAGES[@]}")
spellframe_install_deps
jobs=$(nproc)
# A report stops the program with a failing status; leaks are reported at exit.
spellframe_sanitizer_env
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan -j "$jobs" --output-on-failure
# A short run of every fuzz target from its seed corpus (clang, libFuzzer); long runs on demand
# with scripts/fuzz.sh SECONDS.
scripts/fuzz.sh 5
