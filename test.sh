#!/usr/bin/env bash
# Sets up, builds and runs every test through ctest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
cd "${ROLLWAY_BUILD_DIR:-$here/build}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
status=0
ctest --output-on-failure -j "$(nproc)" "$@" || status=$?
"$here/scripts/skipped_tests.sh" .
exit "$status"
