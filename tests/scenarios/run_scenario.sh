#!/bin/sh
# Plays one scenario script headless with a fresh settings store:
#   run_scenario.sh GAME SCRIPT CONTENT
# A line "# options: ..." in the script adds command-line options (screen, safe area, clock...).
set -e
game=$1
script=$2
content=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
options=$(sed -n 's/^# options: //p' "$script" | head -n 1)
# shellcheck disable=SC2086
"$game" --script "$script" --data "$data" --content "$content" --seed 1 $options
