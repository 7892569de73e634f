#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
# ./run.sh --web [--port N] builds the web version instead and serves it on
# http://127.0.0.1:8080/ (or port N); see scripts/web.sh.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${1:-}" = "--web" ]; then
    shift
    "$here/scripts/web.sh" build
    exec "$here/scripts/web.sh" serve "$@"
fi
"$here/scripts/deps.sh"
"$here/scripts/build.sh" --target rollway
exec "${ROLLWAY_BUILD_DIR:-$here/build}/rollway" "$@"
