#!/usr/bin/env bash
# The real program in a window, as a player meets a level: from the shop's
# Play click to the level's start panel at rest, the longest the window's
# picture stood still (bench/stillPictureWatch), on a virtual frame buffer of
# its own (1280x1024) under a window manager. The game, the display server and
# the watcher run on the cores --cores names (0,1 unless told); --stress loads
# every other core of the machine while the click is measured. Each run starts the game afresh in a new home with a save about to
# play the level, clicks Play on the main menu, Start on the level choice and
# Play in the shop. Prints a line a run and the median [min-max] of
# the runs. Measures: run it alone on those cores (flock /work/bench.lock ...).
#
#   scripts/stillPicture.sh [--build DIR] [--tools DIR] [--level N] [--runs N] [--cores LIST] [--stress] [--keep DIR]
#
# --build: the tree whose app/ovenrush is measured (build); --tools: the tree
# with bench/stillPictureWatch and bench/writeSave (the build tree); --cores:
# a core list as taskset reads it (2,3 or 4-5); --keep:
# a folder for each run's watcher output and a picture of the screen after it.
set -Eeuo pipefail

build=build tools="" level=5 runs=1 stress=0 keep="" cores=0,1
usage() {
    echo "usage: $0 [--build DIR] [--tools DIR] [--level 1-50] [--runs N] [--cores LIST] [--stress] [--keep DIR]" >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case $1 in
        --build) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
        --tools) [ $# -ge 2 ] || usage; tools=$2; shift 2 ;;
        --level) [ $# -ge 2 ] || usage; level=$2; shift 2 ;;
        --runs) [ $# -ge 2 ] || usage; runs=$2; shift 2 ;;
        --keep) [ $# -ge 2 ] || usage; keep=$2; shift 2 ;;
        --cores) [ $# -ge 2 ] || usage; cores=$2; shift 2 ;;
        --stress) stress=1; shift ;;
        *) usage ;;
    esac
done
[[ $level =~ ^[0-9]+$ && $level -ge 1 && $level -le 50 ]] || usage
[[ $runs =~ ^[0-9]+$ && $runs -ge 1 ]] || usage
[[ $cores =~ ^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$ ]] || usage
# The machine's cores outside the list, which --stress loads; as many stress workers as cores.
others=() stressWorkers=0
online=$(nproc --all)
for ((core = 0; core < online; ++core)); do
    inList=0
    IFS=, read -ra parts <<<"$cores"
    for part in "${parts[@]}"; do
        low=${part%-*} high=${part#*-}
        if ((core >= low && core <= high)); then inList=1; fi
    done
    ((inList)) || others+=("$core")
done
otherCores=$(IFS=,; echo "${others[*]}")
stressWorkers=${#others[@]}
tools=${tools:-$build}
game=$(realpath "$build/app/ovenrush")
watch=$(realpath "$tools/bench/stillPictureWatch")
writeSave=$(realpath "$tools/bench/writeSave")
for program in "$game" "$watch" "$writeSave"; do
    [ -x "$program" ] || { echo "$0: $program is not built" >&2; exit 1; }
done
for tool in Xvfb openbox xprop iconv; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 1; }
done
if [ "$stress" = 1 ] && ! command -v stress >/dev/null; then
    echo "$0: stress is not installed" >&2
    exit 1
fi
if [ "$stress" = 1 ] && [ "$stressWorkers" = 0 ]; then
    echo "$0: --cores $cores leaves no core for --stress" >&2
    exit 1
fi
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    keep=$(realpath "$keep")
fi

# The shop's Play button, in the picture's points: the window shows the picture at its size.
shopIni="$(dirname "$game")/Data/Config/shop.ini"
playAt=$(iconv -f UTF-16 -t UTF-8 "$shopIni" | tr -d '\r' |
    awk '/^\[/ { inFinish = ($0 == "[BUTTON_FINISH]") } inFinish && /^position=[0-9]+,[0-9]+$/ { sub("position=", ""); print; exit }')
[ -n "$playAt" ] || { echo "$0: no Play button in $shopIni" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ovenrush-still-XXXXXX")
xvfbPid="" wmPid="" gamePid="" stressPid=""
stopStress() {
    # stress's workers are its own children: the whole group it leads goes.
    if [ -n "$stressPid" ]; then
        kill -- "-$stressPid" 2>/dev/null || true
        wait "$stressPid" 2>/dev/null || true
        stressPid=""
    fi
}
stopGame() {
    if [ -n "$gamePid" ]; then
        kill "$gamePid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$gamePid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$gamePid" 2>/dev/null || true
        wait "$gamePid" 2>/dev/null || true
        gamePid=""
    fi
}
cleanUp() {
    stopStress
    stopGame
    for pid in "$wmPid" "$xvfbPid"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanUp EXIT
trap 'echo "$0: a signal ended the measurement" >&2; exit 130' INT TERM HUP
trap 'echo "$0: line $LINENO failed" >&2' ERR

# A free display number: the server names the one it took.
taskset -c "$cores" Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfbPid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "$0: the display server did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
mkdir -m 700 "$work/wm"
HOME="$work/wm" taskset -c "$cores" openbox --sm-disable >/dev/null 2>&1 &
wmPid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

# One watcher step: wait for the picture to stand still, act, wait for it to come to rest.
step() {
    local out=$1
    shift
    taskset -c "$cores" "$watch" --display "$DISPLAY" --pid "$gamePid" "$@" >"$out" 2>&1
}
results=()
mode=quiet
[ "$stress" = 1 ] && mode=stress
for run in $(seq "$runs"); do
    home="$work/home$run"
    mkdir -m 700 -p "$home/.local/share/Ovenrush"
    "$writeSave" "$level" "$home/.local/share/Ovenrush"
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u OVENRUSH_USER_DIR -u OVENRUSH_COMMON_DIR -u OVENRUSH_DATA_DIR \
        -u OVENRUSH_UNLIMITED_FPS -u SDL_VIDEODRIVER HOME="$home" ALSOFT_DRIVERS=null \
        taskset -c "$cores" "$game" >"$work/game$run.log" 2>&1 &
    gamePid=$!
    # The main menu's Play, then the level choice's Start (the sample data's places, in the window's
    # points). The logo's pictures each stand still up to 2 s: the main menu is the first still for longer.
    if ! step "$work/menu$run.txt" --click 209,205 --before-ms 2500 ||
        ! step "$work/choice$run.txt" --click 510,475 --before-ms 1000; then
        echo "run $run: the shop was not reached:" >&2
        cat "$work/menu$run.txt" "$work/choice$run.txt" "$work/game$run.log" >&2 2>/dev/null || true
        exit 1
    fi
    if [ "$stress" = 1 ]; then
        # Its own group, and a timeout should this script be killed before it ends the group.
        # One worker a core: a third of them (at most two) touch memory, the rest compute.
        vmWorkers=$((stressWorkers >= 3 ? (stressWorkers / 3 < 2 ? stressWorkers / 3 : 2) : 0))
        vmArgs=()
        [ "$vmWorkers" -gt 0 ] && vmArgs=(--vm "$vmWorkers" --vm-bytes 256M)
        setsid taskset -c "$otherCores" stress --cpu $((stressWorkers - vmWorkers)) "${vmArgs[@]}" --timeout 120 \
            >/dev/null 2>&1 &
        stressPid=$!
    fi
    status=0
    step "$work/run$run.txt" --click "$playAt" --before-ms 2000 || status=$?
    stopStress
    if [ -n "$keep" ]; then
        cp "$work/run$run.txt" "$keep/level$level-$mode-run$run.txt"
        command -v import >/dev/null && import -window root "$keep/level$level-$mode-run$run.png" 2>/dev/null || true
    fi
    stopGame
    result=$(grep '^result ' "$work/run$run.txt" || true)
    if [ "$status" != 0 ] || [ -z "$result" ]; then
        echo "run $run: no measurement:" >&2
        cat "$work/run$run.txt" >&2
        exit 1
    fi
    results+=("$result")
    echo "level $level $mode run $run: ${result#result }"
done

# The median [min-max] of one field of the runs' result lines.
summary() {
    printf '%s\n' "${results[@]}" | tr ' ' '\n' | sed -n "s/^$1=//p" | sort -g |
        awk '{ v[NR] = $1 } END { printf "%.1f [%.1f-%.1f]", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'
}
echo "level $level $mode, $runs runs: longest still $(summary longest_ms) ms at $(summary longest_at_ms) ms;" \
    "click to rest $(summary settle_ms) ms; stills over 40 ms $(summary over40)"
