#!/usr/bin/env bash
# Installs the browser tests' npm packages (tests/web/package-lock.json, with `npm ci`)
# outside the work tree, keyed by the lock file:
#   ${XDG_CACHE_HOME:-~/.cache}/rollway/web-node/<key>/node_modules
# The last line printed is that node_modules folder (for ROLLWAY_WEB_NODE_MODULES).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lock="$here/tests/web/package-lock.json"
key="$(cat "$here/tests/web/package.json" "$lock" | sha256sum | cut -c1-16)"
root="${XDG_CACHE_HOME:-$HOME/.cache}/rollway/web-node"
dir="$root/$key"
mkdir -p "$root"
exec 9>"$root/.lock"
flock 9
if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$here/tests/web/package.json" "$lock" "$dir/"
    # No install scripts: playwright-core downloads nothing and drives Debian's chromium.
    (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) >&2
    touch "$dir/.complete"
fi
echo "$dir/node_modules"
