#!/usr/bin/env bash
# Installs what is missing, builds everything with the address and undefined-behaviour
# sanitizers (the `asan` preset: RelWithDebInfo, warnings as errors) and runs the whole test
# suite there: unit tests, scenario scripts, the window smoke tests, the kill harness and the
# damaged-input tables. Any sanitizer report fails the test that provoked it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
SPELLFRAME_PACKAGES+=(python3)
spellframe_install_deps
jobs=$(nproc)
# A report stops the program with a failing status; leaks are reported at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan -j "$jobs" --output-on-failure
# A short run of every fuzz target from its seed corpus (clang, libFuzzer); long runs on demand
# with scripts/fuzz.sh SECONDS.
scripts/fuzz.sh 5
