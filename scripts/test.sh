#!/usr/bin/env bash
# Installs what is missing, builds everything with the address and undefined-behaviour
# sanitizers (the `asan` preset: RelWithDebInfo, warnings as errors) and runs the whole test
# suite there: unit tests, scenario scripts, the window smoke tests, the kill harness and the
# damaged-input tables. Any sanitizer report fails the test that provoked it. The browser build
# (scripts/web.sh) is built beside it and its tests run in Debian's Chromium (tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
SPELLFRAME_PACKAGES+=("${SPELLFRAME_TEST_PACKAGES[@]}" "${SPELLFRAME_WEB_PACKAGES[@]}")
# A Node.js from elsewhere brings its own npm (and conflicts with Debian's).
command -v node >/dev/null || SPELLFRAME_PACKAGES+=(nodejs)
command -v npm >/dev/null || SPELLFRAME_PACKAGES+=(npm)
spellframe_install_deps
# Without a deb-src entry the web build stops at once: as root it adds one, otherwise it says
# how, and that is better said now than after the desktop build.
if [ "$(id -u)" -ne 0 ] && ! apt-get source --print-uris -q libsdl2 >/dev/null 2>&1; then
    scripts/web.sh
fi
jobs=$(nproc)

# The web build's libraries are mostly serial configure steps (a cold cache); they run while
# the desktop build fills the cores, and the desktop tests start only once both are built.
mkdir -p build
web_log=build/web-build.log
setsid scripts/web.sh >"$web_log" 2>&1 &
web=$!
# A failed desktop step ends the web build too (its own process group).
trap 'kill -- -"$web" 2>/dev/null || true' EXIT

# A report stops the program with a failing status; leaks are reported at exit.
spellframe_sanitizer_env
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
if ! wait "$web"; then
    tail -40 "$web_log"
    echo "spellframe: the web build failed (whole log: $web_log)" >&2
    exit 1
fi
echo "spellframe: the web build is done (log: $web_log)"
# The browser tests first: a minute or two, against the desktop suite's quarter of an hour.
scripts/test-web.sh --built
ctest --test-dir build/asan -j "$jobs" --output-on-failure
# A short run of every fuzz target from its seed corpus (clang, libFuzzer); long runs on demand
# with scripts/fuzz.sh SECONDS.
scripts/fuzz.sh 5
