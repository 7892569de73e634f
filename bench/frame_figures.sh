#!/usr/bin/env bash
# The three play-frame figures the renderer is held to: the median frame time of the scene
# "Main" (built-in course, nine balls) with `--frames 600 --stats` on the offscreen video
# driver at 1280x720 and 1920x1080 on all cores, and at 1280x720 on two cores
# (taskset -c 0,1, LP_NUM_THREADS=2).
#
#   bench/frame_figures.sh [path/to/rollway]   (default: build/rollway)
#
# ROLLWAY_BENCH_RUNS=N runs each figure N times (default 5) and reports the lowest median,
# which is the least disturbed by whatever else the machine is doing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rollway="${1:-$here/build/rollway}"
runs="${ROLLWAY_BENCH_RUNS:-5}"
frames="${ROLLWAY_BENCH_FRAMES:-600}"
[ -x "$rollway" ] || { echo "no program at $rollway (build first)" >&2; exit 1; }

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# Nine balls, as the preferences store keeps the count.
printf '{ "current_ball_count": { "type": "int", "value": 9 } }\n' >"$data/prefs.json"
cp "$data/prefs.json" "$data/prefs.start"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# One run; prints the median in ms.
median() {
    local size="$1"
    shift
    cp "$data/prefs.start" "$data/prefs.json"
    "$@" "$rollway" --data-dir "$data" --scene Main --window "$size" --frames "$frames" --stats \
        2>/dev/null | sed -n 's/.*frame time median \([0-9.]*\) ms.*/\1/p'
}

# Lowest of `runs` medians.
figure() {
    local best="" m
    for _ in $(seq "$runs"); do
        m="$(median "$@")"
        [ -n "$m" ] || { echo "no --stats line from $rollway" >&2; exit 1; }
        if [ -z "$best" ] || awk -v a="$m" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$m"; fi
    done
    echo "$best"
}

p720="$(figure 1280x720)"
p1080="$(figure 1920x1080)"
two="$(figure 1280x720 env LP_NUM_THREADS=2 taskset -c 0,1)"

report() { # name, value, target
    local ok=met
    awk -v a="$2" -v b="$3" 'BEGIN { exit !(a <= b) }' || ok="NOT met"
    printf '%-28s %7s ms  (target <= %s ms: %s)\n' "$1" "$2" "$3" "$ok"
}
echo "play frame, map4, 9 balls, median of $frames frames, best of $runs runs"
report "1280x720" "$p720" 8
report "1920x1080" "$p1080" 14
report "1280x720 on 2 cores" "$two" 30
