#!/usr/bin/env bash
# Builds the release programs and runs every benchmark, printing the figures (docs/quality.md
# lists them and says how to read them):
#   1. engine mechanisms (delayed calls, events, a frame of 2,000 objects, a durable store write);
#   2. the UI layer on the puzzle screen, headless;
#   3. puzzle play headless (level starts, a scripted level);
#   4. our SDL platform, and the UI through it, against the bare SDL2 program (bench/sdl);
#   5. the whole game against the bare SDL2 program: start-up, CPU per animated frame, idle,
#      peak memory, levels played by script (bench/whole);
#   6. callgrind instruction counts of start-up and of a level (with --callgrind; slow);
#   7. with --packs: the game on packs of 12, 48, 200 and 1,000 episodes made from the real one
#      (bench/whole/pack_bench.py: start-up, the episode list's build, its memory, a scroll frame).
# Options: --quick (fewer rounds), --callgrind, --only LIST (passed to bench/whole/game_bench.py),
#          --renderer NAME (SDL_RENDER_DRIVER for the windowed runs, e.g. software), --packs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
SPELLFRAME_PACKAGES+=(libbenchmark-dev valgrind python3)
spellframe_install_deps

rounds=7
micro=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
whole=()
renderer=()
callgrind=0
packs=0
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) rounds=3; micro=(--benchmark_min_time=0.05); whole+=(--idle-rounds 1 --memory-rounds 1 --all-rounds 1) ;;
    --callgrind) callgrind=1 ;;
    --packs) packs=1 ;;
    --only) only="$2"; shift ;;
    --renderer) renderer=(--renderer "$2"); shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

cmake --preset release -DSPELLFRAME_BENCH=ON >/dev/null
cmake --build build/release --target spellframe engine_bench bench-ui puzzle_bench bench-bare-sdl \
  bench-bare-frames bench-sdl-platform bench-ui-platform bench-present-probe

if [ -z "$only" ]; then
  echo "== 1. engine mechanisms (build/release/bench/engine_bench)"
  build/release/bench/engine_bench "${micro[@]}"
  echo "== 2. the UI layer on the puzzle screen, headless (build/release/bench/ui/bench-ui)"
  build/release/bench/ui/bench-ui "${micro[@]}"
  echo "== 3. puzzle play headless (build/release/bench/game/puzzle_bench)"
  build/release/bench/game/puzzle_bench "${micro[@]}"
  echo "== 4a. our SDL platform against bare SDL2 (bench/sdl/compare.py)"
  python3 bench/sdl/compare.py --rounds "$rounds" "${renderer[@]}"
  echo "== 4b. the UI layer through our SDL platform against bare SDL2"
  python3 bench/sdl/compare.py --rounds "$rounds" "${renderer[@]}" --ours build/release/bench/ui/bench-ui-platform
fi
echo "== 5. the whole game against bare SDL2 (bench/whole/game_bench.py)"
steps="${only:-startup,frame,idle,memory,level}"
if [ "$callgrind" = 1 ] && [ -z "$only" ]; then steps="$steps,callgrind"; fi
python3 bench/whole/game_bench.py --rounds "$rounds" --only "$steps" "${whole[@]}" "${renderer[@]}"
if [ "$packs" = 1 ]; then
  echo "== 7. packs of 12 to 1,000 episodes (bench/whole/pack_bench.py)"
  pack_options=(--rounds "$rounds")
  if [ "$callgrind" = 0 ]; then pack_options+=(--no-callgrind); fi
  python3 bench/whole/pack_bench.py "${pack_options[@]}" "${renderer[@]}"
fi
