#!/usr/bin/env bash
# The whole game's table: every level of both worlds, prompt and slow, with
# the kitchen bought by then and in a bare room, one process a level, JOBS
# (4) at a time. BUILD_DIR picks the build tree; a level's seed is
# OVENRUSH_PLAY_SEED (1).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" --target level_table >/dev/null
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
program=$(find "$build/tests/restaurant" -maxdepth 1 -name level_table -type f)
levels=${LEVELS:-$(for w in 1 2; do for l in $(seq -w 1 25); do echo "World${w}Level$l"; done; done)}
# shellcheck disable=SC2016
printf '%s\n' $levels | xargs -P "${JOBS:-4}" -I{} sh -c '"$0" --gtest_filter="*/{}*" 2>/dev/null | grep "^world"' "$program" |
  sort -k2,2n -k4,4n -k6,6r -k5,5
