#!/bin/sh
# Plays one scenario script headless with a fresh settings store:
#   run_scenario.sh GAME SCRIPT CONTENT
# A line "# options: ..." in the script adds command-line options (screen, safe area, clock...).
# Lines "# then: FILE" (beside the script, in order) play further runs of the game on the same
# settings store after the first one ends, each with its own "# options:" line: a later start of
# the game, as when the player comes back.
# A line "# pack: DIR" (DIR beside the script) plays every run on a copy of the content pack with
# the files of DIR laid over it; DIR/removed lists pack files (one a line) that the copy leaves out.
set -e
game=$1
script=$2
content=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
overlay=$(sed -n 's/^# pack: //p' "$script" | head -n 1)
if [ -n "$overlay" ]; then
  overlay="$(dirname "$script")/$overlay"
  pack=$(mktemp -d)
  trap 'rm -rf "$data" "$pack"' EXIT
  cp -R "$content/." "$pack"
  cp -R "$overlay/." "$pack"
  rm -f "$pack/removed"
  if [ -f "$overlay/removed" ]; then
    while read -r gone; do if [ -n "$gone" ]; then rm -f "$pack/$gone"; fi; done < "$overlay/removed"
  fi
  content=$pack
fi
play() {
  options=$(sed -n 's/^# options: //p' "$1" | head -n 1)
  # shellcheck disable=SC2086
  "$game" --script "$1" --data "$data" --content "$content" --seed 1 $options
}
play "$script"
for next in $(sed -n 's/^# then: //p' "$script"); do
  play "$(dirname "$script")/$next"
done
