#!/usr/bin/env bash
# The web version's figures beside the native game's, in one run (see docs/web.md):
# download size, page to first frame, the play frame with nine balls at the phone's pixel
# size (915x412 CSS pixels x 2.625 = 2401x1081) in headless Chromium on SwiftShader against
# the native game at the same size on llvmpipe, `course simulate` of the built-in course in
# the page against the native one, and the editor's course check of that course (saved into
# a slot, which the editor opens) against `course simulate` of the same slot (120 simulated
# seconds, nine balls): in the page on a plain host (slices of the editor's frames) and on a
# cross-origin isolated one (the check's worker). Run it on quiet cores, e.g.
#   flock /work/wt/bench.lock taskset -c 0-5 bench/web_figures.sh
#
#   bench/web_figures.sh [build/rollway] [build-web/dist]
# ROLLWAY_BENCH_FRAMES=N frames of play to time (default 200).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rollway="${1:-$here/build/rollway}"
dist="${2:-$here/build-web/dist}"
frames="${ROLLWAY_BENCH_FRAMES:-200}"
[ -x "$rollway" ] || { echo "no program at $rollway (scripts/build.sh)" >&2; exit 1; }
[ -f "$dist/rollway.wasm" ] || { echo "no web build in $dist (scripts/web.sh build)" >&2; exit 1; }

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
printf '{ "current_ball_count": { "type": "int", "value": 9 } }\n' >"$data/prefs.json"

"$rollway" course convert --builtin map4 --slot 1 --data-dir "$data" >/dev/null

# --stats waits for each frame to be drawn (glFinish), so the native time is the whole cost of
# a frame; the page is measured by its own frame intervals instead (bench/web_figures.mjs).
echo "== native, llvmpipe, 2401x1081, $frames frames"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$rollway" --data-dir "$data" --scene Main \
    --window 2401x1081 --frames "$frames" --stats 2>&1 | grep -i "frame time" || true
TIMEFORMAT='took %R s'
echo "== native course simulate, built-in course, 9 balls, 120 s"
time "$rollway" course simulate --builtin map4 --balls 9 --seconds 120 || true
echo "== native course simulate of the slot the web course check runs (its saved form)"
"$rollway" course simulate "$data/slot1.xml" --balls 9 --seconds 120 || true
echo "== web, headless Chromium (SwiftShader), 915x412 x 2.625"
"$here/tests/web/run.sh" "$here/bench/web_figures.mjs" --dist "$dist" --slot "$data/slot1.xml" \
    --frames "$frames"
