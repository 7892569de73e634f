#!/usr/bin/env bash
# Builds the platform (data folder, settings), picture, dialog, model, construct, scenario
# and program (input scripts, tools) tests, the fuzz replays and the game, which the
# scenarios start, with AddressSanitizer and UndefinedBehaviorSanitizer, and runs them.
# The rest of the tree stays out: a sanitized build of everything would double CI's build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ROLLWAY_SANITIZE_DIR:-$here/build-asan}"
targets=(test_engine_platform test_engine_render_image test_game_ui test_game_model
    test_game_construct test_scenarios test_app rollway)
for corpus in "$here"/fuzz/corpus/*/; do targets+=("fuzz_$(basename "$corpus")"); done
# Each folder's sources compile as one unit here (cmake/UnityByFolder.cmake): most of a
# sanitized compile is the inline code of the headers, which a folder then pays once.
if ! ROLLWAY_SANITIZE=1 ROLLWAY_BUILD_DIR="$build_dir" "$here/scripts/build.sh" \
    --target "${targets[@]}"; then
    echo "test-sanitized: the build failed. It compiles each folder as one unit: a" \
        "'redefinition' between two files of one folder means two file-local names spelled" \
        "alike; give one a more particular name (docs/architecture.md, Build and CI)." >&2
    exit 1
fi

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Leak checks are on by default; the game program turns them off for itself (src/main.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The software GL driver (Mesa's llvmpipe) and the audio libraries keep allocations for the
# life of the process; see the file for each entry.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp:print_suppressions=0}"
cd "$build_dir"
# Only the targets above are built; ctest lists the others as NOT_BUILT. The tests that
# draw with the GL driver inside the test process (the course render tools', the capture's)
# stay with the plain build: the driver's own allocations, made without frame pointers or
# in a module it has unloaded, cannot be told apart from ours by the suppressions above.
ctest --output-on-failure -j "$(nproc)" -E "_NOT_BUILT|^(CourseRender|GlCapture)\\." "$@"
