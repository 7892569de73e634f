#!/usr/bin/env bash
# Configures and builds into build/ (or $ROLLWAY_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ROLLWAY_BUILD_DIR:-$here/build}"
# CI builds without debug info: smaller objects, quicker links, better compiler-cache hits.
if [ -n "${CI:-}" ]; then default_type=Release; else default_type=RelWithDebInfo; fi
build_type="${ROLLWAY_BUILD_TYPE:-$default_type}"
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
cmake --build "$build_dir" "$@"
