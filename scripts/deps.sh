#!/usr/bin/env bash
# Installs the Debian 12 packages spellframe builds and runs with, if any is missing.
# Sourced by every script in this folder; a script that needs more appends to
# SPELLFRAME_PACKAGES before it calls spellframe_install_deps.

SPELLFRAME_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libpugixml-dev nlohmann-json3-dev libsqlite3-dev libutf8proc-dev libspdlog-dev
)

# What the test command needs beyond the game: GoogleTest, python3 for the harnesses (its
# standard library only, sqlite3 included), a private X server, xdotool and xwd for the window
# smoke tests, clang with libFuzzer for the fuzz step.
SPELLFRAME_TEST_PACKAGES=(
  libgtest-dev libgmock-dev
  python3 xvfb xauth xdotool x11-apps
  clang-14 libclang-rt-14-dev
)

# What the web build and its tests need (scripts/web.sh): Emscripten, Debian's source packages
# (dpkg-dev) and what their builds run, Chromium for the browser tests; Node.js and npm come
# from Debian unless a Node.js of its own is on the PATH.
SPELLFRAME_WEB_PACKAGES=(emscripten chromium dpkg-dev cmake ninja-build python3 tcl gzip)

spellframe_missing_packages() {
  local missing=() seen=" "
  for p in "${SPELLFRAME_PACKAGES[@]}"; do
    [[ "$seen" == *" $p "* ]] && continue
    seen+="$p "
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

spellframe_install_deps() {
  local missing
  missing=$(spellframe_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q && apt-get install -y -q $missing
  else
    echo "spellframe needs these Debian packages. Install them, then run this command again:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

# LeakSanitizer: leaks inside the system's libraries that SDL loads (D-Bus, X11, Mesa) are
# not ours; the file names those libraries only, so a leak in our code still fails.
spellframe_sanitizer_env() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan-system.supp:print_suppressions=0}
}
