#!/usr/bin/env bash
# Configures and builds into build/ (or $ROLLWAY_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ROLLWAY_BUILD_DIR:-$here/build}"
build_type="${ROLLWAY_BUILD_TYPE:-RelWithDebInfo}"
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
cmake --build "$build_dir" "$@"
