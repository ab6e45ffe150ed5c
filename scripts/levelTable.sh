#!/usr/bin/env bash
# The whole game's table: every level of both worlds played by the good
# human, the careless human and the expert over SEEDS (5) seeds each, in the
# kitchen the shop could have sold by then; one process a level, JOBS (4) at
# a time. BUILD_DIR picks the build tree, LEVELS some levels
# (LEVELS="World2Level06 World2Level07"), PLAYERS some players
# (PLAYERS="Good Careless"). RUNS=1 prints every day too.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" --target level_table >/dev/null
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
program=$(find "$build/tests/restaurant" -maxdepth 1 -name level_table -type f)
levels=${LEVELS:-$(for w in 1 2; do for l in $(seq -w 1 25); do echo "World${w}Level$l"; done; done)}
seeds=${SEEDS:-5}
players=${PLAYERS:-Good Careless Expert}
days=$(mktemp)
trap 'rm -f "$days"' EXIT
# shellcheck disable=SC2016
printf '%s\n' $levels | xargs -P "${JOBS:-4}" -I{} sh -c '
  filter=""
  for p in $2; do for s in $(seq 1 "$1"); do filter="$filter:*/{}${p}Seed$s"; done; done
  "$0" --gtest_filter="${filter#:}" 2>/dev/null | grep "^world"' "$program" "$seeds" "$players" >"$days"
if [ "${RUNS:-0}" = 1 ]; then sort -k2,2n -k4,4n -k5,5 -k7,7n "$days"; fi
# Fields of a day: $2 world, $4 level, $5 player, $11 rating at the end,
# $12.. served, walked out ($16), never seated ($19), money ($21), goal
# ($23) at ($25), expert ($27) at ($29).
sort -k2,2n -k4,4n -k5,5 -k7,7n "$days" | awk '
function median(list,   n, a, i, j, t) {
  n = split(list, a, " ")
  for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  return n == 0 ? -1 : (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2)
}
function flush() {
  if (key == "") return
  split(key, k, SUBSEP)
  printf "world %d level %2d %-8s won %2d/%-2d medal %2d/%-2d  money/goal %4.2f  served %4.1f  walked out %3.1f  never seated %3.1f  rating %3.0f (min %3.0f)  goal at %3.0f s  medal at %3.0f s\n", \
    k[1], k[2], k[3], won, runs, medal, runs, median(ratio), served / runs, walked / runs, unseated / runs, median(rating), minRating, median(goalAt), median(expertAt)
  won = medal = runs = served = walked = unseated = 0; ratio = rating = goalAt = expertAt = ""; minRating = 100
}
BEGIN { minRating = 100 }
{
  here = $2 SUBSEP $4 SUBSEP $5
  if (here != key) { flush(); key = here }
  ++runs; won += ($21 >= $23); medal += ($21 >= $27)
  ratio = ratio " " $21 / $23; rating = rating " " $11; if ($11 < minRating) minRating = $11
  served += $13; walked += $16; unseated += $19
  if ($25 >= 0) goalAt = goalAt " " $25
  if ($29 >= 0) expertAt = expertAt " " $29
}
END { flush() }'
