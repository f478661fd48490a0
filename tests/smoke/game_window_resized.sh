#!/bin/sh
# The game's window resized by the player to a taller shape than the phone's: the screen takes
# the window's shape, so the banner lies along the window's bottom edge (no bars below it) and
# the home screen's background fills the rest.
#   tests/smoke/game_window_resized.sh GAME CONTENT
# Exit 77 (CTest's skip) when Xvfb or xdotool is missing.
set -e
here=$(dirname "$0")
game=${1:-build/dev/app/spellframe}
content=${2:-content}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The window opens 450 x 800 (the phone's 1080 x 1920) and is pulled to 400 x 1000.
exec python3 "$here/window_smoke.py" --name spellframe --screen 1080x1920 \
    --expect-log 'Loading scene "Main"' --wait 1.5 \
    --resize 400,1000 --wait 1.5 \
    --pixel 200,996=292933~20 \
    --pixel 10,990=292933~20 \
    --pixel 200,900=4A9FE8~30 \
    --pixel 200,4=4A9FE8~30 \
    -- "$game" --content "$content" --data "$data" --consent not-required --seed 1
