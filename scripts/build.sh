#!/usr/bin/env bash
# Configures and builds into build/ (or $ROLLWAY_BUILD_DIR).
#
# ROLLWAY_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer (-O1) into
# build-asan/ instead; scripts/test-sanitized.sh builds and runs the tests CI runs that way.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -n "${ROLLWAY_SANITIZE:-}" ]; then
    build_dir="${ROLLWAY_BUILD_DIR:-$here/build-asan}"
    default_type=Sanitize
    sanitize=ON
else
    build_dir="${ROLLWAY_BUILD_DIR:-$here/build}"
    # CI builds without debug info: smaller objects, quicker links, better compiler-cache hits.
    if [ -n "${CI:-}" ]; then default_type=Release; else default_type=RelWithDebInfo; fi
    sanitize=OFF
fi
build_type="${ROLLWAY_BUILD_TYPE:-$default_type}"
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DROLLWAY_SANITIZE="$sanitize" >/dev/null
cmake --build "$build_dir" "$@"
