#!/usr/bin/env bash
# The web build: installs what is missing (Emscripten, Node.js, Chromium), builds every C library
# the game links from Debian's source packages into a prefix cached outside the clone (keyed by
# this script, so it is rebuilt only when the script changes), then the game into build/web/.
#
#   scripts/web.sh                 build
#   scripts/web.sh --serve [PORT]  serve build/web/ on 127.0.0.1 (default port 8080)
#   scripts/web.sh --serve-all [PORT]  the same on every interface, for a phone on this network
#
# SPELLFRAME_WEB_PREFIX overrides where the libraries go.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

serve() {
    local host=$1 port=$2
    [ -f build/web/index.html ] || { echo "spellframe: build/web/ is empty: run scripts/web.sh first" >&2; exit 1; }
    echo "spellframe: serving build/web/ on http://$host:$port/"
    exec python3 - "$host" "$port" "$root/build/web" <<'EOF'
import functools, http.server, sys
host, port, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3]
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream", ".webmanifest": "application/manifest+json"}
    def end_headers(self):
        # The service worker decides what is cached; the browser always asks the server.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()
http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=folder)).serve_forever()
EOF
}

case "${1:-}" in
    --serve) serve 127.0.0.1 "${2:-8080}" ;;
    --serve-all) serve 0.0.0.0 "${2:-8080}" ;;
    "") ;;
    *) echo "usage: scripts/web.sh [--serve [PORT] | --serve-all [PORT]]" >&2; exit 2 ;;
esac

source scripts/deps.sh
SPELLFRAME_PACKAGES=(emscripten chromium dpkg-dev cmake ninja-build python3 tcl gzip)
# A Node.js from elsewhere brings its own npm (and conflicts with Debian's).
command -v node >/dev/null || SPELLFRAME_PACKAGES+=(nodejs)
command -v npm >/dev/null || SPELLFRAME_PACKAGES+=(npm)
spellframe_install_deps

# apt-get source needs a deb-src entry for the machine's own Debian release.
if ! apt-get source --print-uris -q libsdl2 >/dev/null 2>&1; then
    src=/etc/apt/sources.list.d/spellframe-src.sources
    if [ "$(id -u)" -ne 0 ]; then
        echo "spellframe: the web build needs Debian's source packages. Add a deb-src entry, then run this again:"
        echo "  sudo tee $src <<<\$'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg' && sudo apt-get update"
        exit 1
    fi
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' >"$src"
    apt-get update -q
fi

# emcc's optimiser runs on Node.js and finds its modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

key=$(sha256sum scripts/web.sh | cut -c1-12)
prefix=${SPELLFRAME_WEB_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/spellframe/web-$key}
work=$prefix/src
mkdir -p "$work" "$prefix/lib" "$prefix/include"

# Unpacks Debian's source package $1 into $work and prints the folder.
unpack() {
    local pkg=$1
    (cd "$work" && { ls -d "$pkg"-[0-9]*/ >/dev/null 2>&1 || apt-get source -q "$pkg" >"$work/$pkg.log" 2>&1; })
    echo "$work/$(cd "$work" && ls -d "$pkg"-[0-9]*/ | head -1)"
}

# Runs `build_$1` once per prefix.
library() {
    local name=$1
    [ -f "$prefix/.done-$name" ] && return 0
    echo "spellframe: building $name for the web"
    local started=$SECONDS
    "build_$name"
    touch "$prefix/.done-$name"
    echo "spellframe: $name took $((SECONDS - started)) s"
}

cmake_lib() {
    local src=$1
    shift
    emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$src/build-web.log" 2>&1 ||
        { tail -30 "$src/build-web.log"; exit 1; }
    cmake --build "$src/build-web" -j "$jobs" >>"$src/build-web.log" 2>&1 || { tail -30 "$src/build-web.log"; exit 1; }
    cmake --install "$src/build-web" >>"$src/build-web.log" 2>&1
}

# SDL2's CMake build: no threads (the game's loop is one callback per browser frame).
build_sdl2() {
    cmake_lib "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_freetype() {
    cmake_lib "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
    cmake_lib "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# The content's pictures are SVG (nanosvg, bundled); PNG and JPEG through the bundled stb_image.
build_sdl2_image() {
    cmake_lib "$(unpack libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}

# WAV and Ogg Vorbis (bundled stb_vorbis) are all the content plays.
build_sdl2_mixer() {
    cmake_lib "$(unpack libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
        -DSDL2MIXER_WAVE=ON
}

# SQLite from its amalgamation, generated from Debian's source tree with the host's compiler.
# Without WAL: its index lives in a shared-memory file that the browser's file system does not
# write back, so a reload would read a stale index and lose the last commits; a rollback
# journal keeps every commit in the database file itself, which IndexedDB stores.
build_sqlite() {
    local src
    src=$(unpack sqlite3)
    if [ ! -f "$src/build-host/sqlite3.c" ]; then
        mkdir -p "$src/build-host"
        (cd "$src/build-host" && ../configure -q >/dev/null && make -s sqlite3.c >/dev/null)
    fi
    emcc -O2 -c "$src/build-host/sqlite3.c" -o "$src/build-host/sqlite3-web.o" \
        -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL
    emar rcs "$prefix/lib/libsqlite3.a" "$src/build-host/sqlite3-web.o"
    cp "$src/build-host/sqlite3.h" "$prefix/include/"
}

build_pugixml() {
    cmake_lib "$(unpack pugixml)" -DPUGIXML_BUILD_TESTS=OFF
}

build_utf8proc() {
    cmake_lib "$(unpack utf8proc)" -DUTF8PROC_ENABLE_TESTING=OFF
}

build_json() {
    cmake_lib "$(unpack nlohmann-json3)" -DJSON_BuildTests=OFF
}

build_fmt() {
    cmake_lib "$(unpack fmtlib)" -DFMT_DOC=OFF -DFMT_TEST=OFF
}

build_spdlog() {
    cmake_lib "$(unpack spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
        -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_NO_THREAD_ID=ON -DSPDLOG_NO_TLS=ON
}

for lib in sdl2 freetype sdl2_ttf sdl2_image sdl2_mixer sqlite pugixml utf8proc json fmt spdlog; do
    library "$lib"
done

emcmake cmake --preset web -DSPELLFRAME_WEB_PREFIX="$prefix" >/dev/null
cmake --build build/web -j "$jobs"
echo "spellframe: built build/web/ (scripts/web.sh --serve to play it in a browser)"
