#!/usr/bin/env bash
# Installs the Debian 12 packages spellframe builds and runs with, if any is missing.
# Sourced by play.sh and test.sh.

SPELLFRAME_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libpugixml-dev nlohmann-json3-dev libsqlite3-dev libutf8proc-dev libspdlog-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool
)

spellframe_missing_packages() {
  local missing=()
  for p in "${SPELLFRAME_PACKAGES[@]}"; do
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
