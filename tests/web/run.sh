#!/usr/bin/env bash
# Runs one of the browser tests (or bench/web_figures.mjs) with playwright-core at hand:
#   tests/web/run.sh tests/web/phone_flow.mjs --dist build-web/dist --out DIR
# Exits 77 (ctest's "skipped") when the web version is not built, so a desktop-only build
# says so instead of failing; ./test.sh builds it first.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
script="$1"
shift
dist=""
prev=""
for a in "$@"; do
    [ "$prev" = "--dist" ] && dist="$a"
    prev="$a"
done
if [ -n "$dist" ] && [ ! -f "$dist/rollway.wasm" ]; then
    echo "the web version is not built in $dist (scripts/web.sh build)"
    exit 77
fi
ROLLWAY_WEB_NODE_MODULES="$("$here/scripts/web-test-node.sh" | tail -1)"
export ROLLWAY_WEB_NODE_MODULES
exec node "$script" "$@"
