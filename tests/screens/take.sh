#!/bin/sh
# Takes every screenshot of docs/screens/ with the game itself, in a window on a private X
# server: one script per screen (tests/screens/*.script), each with a fresh settings store.
# A line "# content-without: PATH" plays that script on a copy of the pack without PATH.
#   tests/screens/take.sh [build/dev/app/spellframe]
set -e
cd "$(dirname "$0")/../.."
game=${1:-build/dev/app/spellframe}
mkdir -p docs/screens
for script in tests/screens/*.script; do
    data=$(mktemp -d)
    content=content
    missing=$(sed -n 's/^# content-without: //p' "$script" | head -n 1)
    if [ -n "$missing" ]; then
        content="$data/content"
        cp -r content "$content"
        rm -f "$content/$missing"
    fi
    echo "== $script"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --script "$script" --window --data "$data" \
        --content "$content" --seed 1 2>&1 | grep -v -e '^ALSA' -e 'Audio could not open' -e ' info ' || true
    rm -rf "$data"
done
