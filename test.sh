#!/usr/bin/env bash
# Sets up, builds and runs every test through ctest: the desktop build's (build/), then the
# web build's that run in Node (build-web/). The browser tests (WebPhoneFlow, WebCourseFiles)
# are desktop build entries and load build-web/dist/. ROLLWAY_NO_WEB=1 leaves the web build
# out (the browser tests then report themselves skipped).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
web_dir="${ROLLWAY_WEB_BUILD_DIR:-$here/build-web}"
if [ -z "${ROLLWAY_NO_WEB:-}" ]; then
    "$here/scripts/web.sh" tests
fi
cd "${ROLLWAY_BUILD_DIR:-$here/build}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
status=0
ctest --output-on-failure -j "$(nproc)" "$@" || status=$?
"$here/scripts/skipped_tests.sh" .
if [ -z "${ROLLWAY_NO_WEB:-}" ]; then
    echo "== the web build's tests, in Node"
    (cd "$web_dir" && ctest --output-on-failure -j "$(nproc)" "$@") || status=$?
    "$here/scripts/skipped_tests.sh" "$web_dir"
fi
exit "$status"
