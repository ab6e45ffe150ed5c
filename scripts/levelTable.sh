#!/usr/bin/env bash
# The whole game's table: every level of both worlds played by the good
# human, the careless human, the expert and the half-service player (a good
# human who leaves every second guest alone) over SEEDS (1-10) seeds each,
# in the kitchen the shop could have sold by then; one process a level, JOBS
# (4) at a time. The level data was tuned on seeds 11-20; seeds 1-10 are the
# ones to report. SEEDS is FIRST-LAST (1-20 at most) or a count from 1.
# BUILD_DIR picks the build tree, LEVELS some levels
# (LEVELS="World2Level06 World2Level07"), PLAYERS some players
# (PLAYERS="Good Careless"). RUNS=1 prints every day too; DAYS=FILE sums up
# the days such a run printed (in pieces, concatenated) without playing. A day is won and
# the medal earned as the game counts them: by the money at the end, or by
# the banner once it has come. The checks below the table are the balance
# the data is held to.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
levels=${LEVELS:-$(for w in 1 2; do for l in $(seq -w 1 25); do echo "World${w}Level$l"; done; done)}
seeds=${SEEDS:-1-10}
case $seeds in
*-*) first=${seeds%-*} last=${seeds#*-} ;;
*) first=1 last=$seeds ;;
esac
players=${PLAYERS:-Good Careless Expert Half}
days=$(mktemp)
trap 'rm -f "$days"' EXIT
if [ -n "${DAYS:-}" ]; then
  grep "^world" "$DAYS" >"$days"
else
  cmake --build "$build" --target level_table >/dev/null
  program=$(find "$build/tests/restaurant" -maxdepth 1 -name level_table -type f)
  # shellcheck disable=SC2016
  printf '%s\n' $levels | xargs -P "${JOBS:-4}" -I{} sh -c '
    filter=""
    for p in $3; do for s in $(seq "$1" "$2"); do filter="$filter:*/{}${p}Seed$s"; done; done
    "$0" --gtest_filter="${filter#:}" 2>/dev/null | grep --line-buffered "^world"' "$program" "$first" "$last" "$players" >"$days"
  echo "seeds $first-$last"
fi
if [ "${RUNS:-0}" = 1 ]; then sort -k2,2n -k4,4n -k5,5 -k7,7n "$days"; fi
# Fields of a day: $2 world, $4 level, $5 player, $11 rating at the end,
# $13 served, walked out ($16), never seated ($19), money ($21), goal
# ($23) at ($25), expert ($27) at ($29), won ($36), medal ($38).
sort -k2,2n -k4,4n -k5,5 -k7,7n "$days" | awk '
function median(list,   n, a, i, j, t) {
  n = split(list, a, " ")
  for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  return n == 0 ? -1 : (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2)
}
function flush(   m) {
  if (key == "") return
  split(key, k, SUBSEP)
  m = median(ratio)
  printf "world %d level %2d %-8s won %2d/%-2d medal %2d/%-2d  money/goal %4.2f  served %4.1f  walked out %3.1f  never seated %3.1f  rating %3.0f (min %3.0f)  goal at %3.0f s  medal at %3.0f s\n", \
    k[1], k[2], k[3], won, runs, medal, runs, m, served / runs, walked / runs, unseated / runs, median(rating), minRating, median(goalAt), median(expertAt)
  levelWon[key] = won / runs; levelMedal[key] = medal / runs; levelRatio[key] = m
  won = medal = runs = served = walked = unseated = 0; ratio = rating = goalAt = expertAt = ""; minRating = 100
}
function pct(a, b) { return b ? sprintf("%d/%d (%.0f %%)", a, b, 100 * a / b) : "-" }
# The largest move of the figure of a player from one level to the next within a
# world, and where; over two levels in a row when pair is set.
function steepest(player, figure, pair,   w, l, here, prev, d, best, at) {
  best = 0; at = "-"
  for (w = 1; w <= 2; ++w) {
    prev = ""
    for (l = 1; l + pair <= 25; ++l) {
      if (!((w SUBSEP l SUBSEP player) in figure)) { prev = ""; continue }
      here = figure[w SUBSEP l SUBSEP player]
      if (pair) {
        if (!((w SUBSEP l + 1 SUBSEP player) in figure)) { prev = ""; continue }
        here = (here + figure[w SUBSEP l + 1 SUBSEP player]) / 2
      }
      if (prev != "") { d = here - prev; if (d < 0) d = -d; if (d > best) { best = d; at = "world " w " into level " l + pair } }
      prev = here
    }
  }
  return sprintf("%.2f (%s)", best, at)
}
BEGIN { minRating = 100 }
{
  here = $2 SUBSEP $4 SUBSEP $5
  if (here != key) { flush(); key = here }
  lesson = $2 == 1 && $4 <= 4
  ++runs; won += $36; medal += $38
  ratio = ratio " " $21 / $23; rating = rating " " $11; if ($11 < minRating) minRating = $11
  served += $13; walked += $16; unseated += $19
  if ($25 >= 0) goalAt = goalAt " " $25
  if ($29 >= 0) expertAt = expertAt " " $29
  p = $5
  ++days[p]; dayWon[p] += $36; walkedFew[p] += ($16 <= 2)
  if (!lesson) { ++later[p]; laterWon[p] += $36; laterMedal[p] += $38; laterRating[p] += ($11 >= 35) }
  band = $2 == 1 ? ($4 >= 5 && $4 <= 10 ? "w1 5-10" : $4 >= 11 ? "w1 11-25" : "") : ($4 <= 5 ? "w2 1-5" : $4 >= 13 ? "w2 13-25" : "")
  if (band != "") { ++bandDays[p, band]; bandWon[p, band] += $36 }
}
END {
  flush()
  print ""
  for (key in levelWon) {
    split(key, k, SUBSEP)
    ++levels[k[3]]
    wonMost[k[3]] += levelWon[key] >= 0.8; medalSome[k[3]] += levelMedal[key] >= 0.4
    wonHalf[k[3]] += levelWon[key] >= 0.5; medalAll[k[3]] += levelMedal[key] == 1
  }
  if ("good" in days) {
    print "good: levels won in >= 80 % of runs " wonMost["good"] "/" levels["good"] "; medal in >= 40 % of runs " medalSome["good"] "/" levels["good"]
    print "good: rating >= 35 after the lessons " pct(laterRating["good"], later["good"]) "; <= 2 walked out " pct(walkedFew["good"], days["good"]) "; medal after the lessons " pct(laterMedal["good"], later["good"])
    print "good: largest move of the median money/goal " steepest("good", levelRatio, 0)
  }
  if ("careless" in days) {
    print "careless: won world 1 levels 5-10 " pct(bandWon["careless", "w1 5-10"], bandDays["careless", "w1 5-10"]) ", 11-25 " pct(bandWon["careless", "w1 11-25"], bandDays["careless", "w1 11-25"]) "; world 2 levels 1-5 " pct(bandWon["careless", "w2 1-5"], bandDays["careless", "w2 1-5"]) ", 13-25 " pct(bandWon["careless", "w2 13-25"], bandDays["careless", "w2 13-25"])
    print "careless: medal after the lessons " pct(laterMedal["careless"], later["careless"]) "; largest move of the win rate over two levels in a row " steepest("careless", levelWon, 1)
  }
  if ("half" in days)
    print "half: won after the lessons " pct(laterWon["half"], later["half"]) "; levels won in half the runs or more " wonHalf["half"]
  if ("expert" in days)
    print "expert: won " pct(dayWon["expert"], days["expert"]) "; levels with the medal every run " medalAll["expert"] "/" levels["expert"]
}'
