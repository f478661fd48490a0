#!/bin/sh
# Smoke test of the game's real window under Xvfb: start it, tap Play with xdotool, place the
# first letter of the pool, and check pixels of the window: the filled answer slot, the used
# letter button, the header bar and the banner.
#   tests/smoke/game_window.sh GAME CONTENT
# Exit 77 (CTest's skip) when Xvfb or xdotool is missing.
set -e
here=$(dirname "$0")
game=${1:-build/dev/app/spellframe}
content=${2:-content}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The tutorial stays away so that nothing veils the row.
"$game" store --data "$data" set HelpShown int 1 >/dev/null
exec python3 "$here/window_smoke.py" --name spellframe --screen 1080x1920 \
    --expect-log 'Loading scene "Main"' --wait 1.5 \
    --tap 540,1212 --wait 1.0 \
    --tap 161,1145 --wait 0.8 \
    --screen-pixel 415,915=FFDA6C~45 \
    --screen-pixel 161,1120=2E5BB0~60 \
    --screen-pixel 540,30=4338B5~40 \
    --screen-pixel 540,1880=292933~20 \
    -- "$game" --content "$content" --data "$data" --consent not-required --seed 1
