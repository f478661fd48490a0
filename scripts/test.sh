#!/usr/bin/env bash
# Installs what is missing, builds everything with the address and undefined-behaviour
# sanitizers (the `asan` preset: RelWithDebInfo, warnings as errors) and runs the whole test
# suite there: unit tests, scenario scripts, the window smoke tests, the kill harness and the
# damaged-input tables. Any sanitizer report fails the test that provoked it. Then the browser
# build (scripts/web.sh) and its tests in Debian's Chromium (tests/web), and a short fuzz run.
# In that order, the quickest to tell first: on 2 cores the desktop build takes about 7 min and
# its tests 2, a cold web build 6 (2 with its libraries cached), its tests 1, the fuzz step 4.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
SPELLFRAME_PACKAGES+=("${SPELLFRAME_TEST_PACKAGES[@]}" "${SPELLFRAME_WEB_PACKAGES[@]}")
# A Node.js from elsewhere brings its own npm (and conflicts with Debian's).
command -v node >/dev/null || SPELLFRAME_PACKAGES+=(nodejs)
command -v npm >/dev/null || SPELLFRAME_PACKAGES+=(npm)
spellframe_install_deps
# Without a deb-src entry the web build stops: as root it adds one, otherwise it says how, and
# that is better said now than after the desktop tests.
if [ "$(id -u)" -ne 0 ] && ! apt-get source --print-uris -q libsdl2 >/dev/null 2>&1; then
    scripts/web.sh
fi
jobs=$(nproc)

# A report stops the program with a failing status; leaks are reported at exit.
spellframe_sanitizer_env
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan -j "$jobs" --output-on-failure
# The web game, its libraries cached (scripts/web.sh), and its tests in Chromium.
scripts/test-web.sh
# A short run of every fuzz target from its seed corpus (clang, libFuzzer); long runs on demand
# with scripts/fuzz.sh SECONDS.
scripts/fuzz.sh 5
