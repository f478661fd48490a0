#!/bin/bash
# Rebuilds the game's sound effects and music from this tool and writes them into content/.
# Needs cmake, a C++20 compiler, and oggenc (Debian package vorbis-tools) for the music.
# The game's build never runs this; the files it writes are committed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="$repo/build/soundgen"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" > /dev/null
"$build/spellframe-soundgen" "$repo/content"
oggenc -Q -q 3 -o "$repo/content/Music/bgAudio.ogg" "$repo/content/Music/bgAudio.wav"
rm "$repo/content/Music/bgAudio.wav"
if command -v sox > /dev/null; then
    for f in "$repo"/content/Sounds/*.wav "$repo"/content/Music/*.ogg; do
        printf '%-24s ' "$(basename "$f")"
        sox "$f" -n stats 2>&1 | awk '/^Pk lev dB/ {pk = $NF} /^Length s/ {len = $NF}
            END {printf "%6.3f s, peak %s dBFS\n", len, pk}'
    done
fi
