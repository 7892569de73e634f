#!/usr/bin/env bash
# The three play-frame figures the renderer is held to: the median frame time of the scene
# "Main" (built-in course, nine balls) with `--frames 600 --stats` on the offscreen video
# driver, at 1280x720 and 1920x1080 pinned to six cores (taskset -c 0-5,
# LP_NUM_THREADS=6) and at 1280x720 pinned to two (taskset -c 0,1, LP_NUM_THREADS=2).
#
# The targets are 0.8x the frame of a reference game measured the same way: same software
# rasteriser, same scene size, same pinning and llvmpipe thread counts. Figures taken on
# all cores or with another thread count cannot be held against them.
#
#   bench/frame_figures.sh [path/to/rollway]   (default: build/rollway)
#
# ROLLWAY_BENCH_RUNS=N runs each figure N times (default 5) and reports the lowest median,
# which is the least disturbed by whatever else the machine is doing.
# ROLLWAY_BENCH_CORES (default 0-5) and ROLLWAY_BENCH_TWO_CORES (default 0,1) choose the
# cores, for a machine where those are busy; keep six and two of them.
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

six="${ROLLWAY_BENCH_CORES:-0-5}"
pair="${ROLLWAY_BENCH_TWO_CORES:-0,1}"
p720="$(figure 1280x720 env LP_NUM_THREADS=6 taskset -c "$six")"
p1080="$(figure 1920x1080 env LP_NUM_THREADS=6 taskset -c "$six")"
two="$(figure 1280x720 env LP_NUM_THREADS=2 taskset -c "$pair")"

report() { # name, value, target
    local ok=met
    awk -v a="$2" -v b="$3" 'BEGIN { exit !(a <= b) }' || ok="NOT met"
    printf '%-28s %7s ms  (target <= %s ms: %s)\n' "$1" "$2" "$3" "$ok"
}
echo "play frame, map4, 9 balls, median of $frames frames, best of $runs runs"
report "1280x720, 6 cores" "$p720" 9.1
report "1920x1080, 6 cores" "$p1080" 15.1
report "1280x720, 2 cores" "$two" 31
