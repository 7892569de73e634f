#!/usr/bin/env bash
# The editor's frame figure: the median frame time of the scene "Edit" with the built-in
# course map4 under edit (saved into slot 0, which the editor reloads at start), with
# `--frames 600 --stats` on the offscreen video driver at 1280x720.
#
#   bench/edit_frame_figure.sh [path/to/rollway]   (default: build/rollway)
#
# ROLLWAY_BENCH_RUNS=N runs it N times (default 3) and reports the lowest median.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rollway="${1:-$here/build/rollway}"
runs="${ROLLWAY_BENCH_RUNS:-3}"
[ -x "$rollway" ] || { echo "no program at $rollway (build first)" >&2; exit 1; }

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$rollway" course convert --builtin map4 --slot 0 --data-dir "$data" >/dev/null
# The editor opens the course shown last.
printf '{ "current_course": { "type": "int", "value": 0 } }\n' >"$data/prefs.json"
cp "$data/prefs.json" "$data/prefs.start"

best=""
for _ in $(seq "$runs"); do
    cp "$data/prefs.start" "$data/prefs.json"
    m="$("$rollway" --data-dir "$data" --scene Edit --window 1280x720 --frames 600 --stats \
        2>/dev/null | sed -n 's/.*frame time median \([0-9.]*\) ms.*/\1/p')"
    [ -n "$m" ] || { echo "no --stats line from $rollway" >&2; exit 1; }
    if [ -z "$best" ] || awk "BEGIN{exit !($m < $best)}"; then best="$m"; fi
done
echo "editor, map4, 1280x720: median ${best} ms"
