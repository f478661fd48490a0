#!/usr/bin/env bash
# The browser build and its tests on a phone profile in Debian's Chromium (tests/web): builds
# the web game with scripts/web.sh (the libraries are built once and cached outside the clone;
# it says where), then plays it with Playwright. scripts/test.sh runs it too.
#
#   scripts/test-web.sh           build, then test
#   scripts/test-web.sh --built   test build/web/ as it is
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${1:-}" = --built ] || scripts/web.sh
cd tests/web
npm ci --offline --no-audit --no-fund --loglevel=error
node --test --test-concurrency=1 game.test.mjs content.test.mjs
