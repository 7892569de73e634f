#!/usr/bin/env bash
# Runs every fuzz target for a fixed number of inputs from its seed corpus, in the libFuzzer
# build (clang, AddressSanitizer + UndefinedBehaviorSanitizer; see docs/fuzzing.md). Without
# clang it says so and does nothing: the seed corpora are replayed by ctest in every build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cxx="$(command -v clang++-14 || command -v clang++ || true)"
cc="$(command -v clang-14 || command -v clang || true)"
if [ -z "$cxx" ] || [ -z "$cc" ]; then
    echo "fuzz runs skipped: no clang++ on this machine"
    exit 0
fi
build_dir="${ROLLWAY_FUZZ_DIR:-$here/build-fuzz-clang}"
runs="${ROLLWAY_FUZZ_RUNS:-3000}"
# One target per seed corpus folder.
targets=()
for corpus in "$here"/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
# The parsers only, with the warnings of a developer build: clang's set differs from g++'s.
env -u CI CXX="$cxx" CC="$cc" cmake -S "$here" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROLLWAY_LIBFUZZER=ON >/dev/null
cmake --build "$build_dir" --target "${targets[@]/#/fuzz_}"
for t in "${targets[@]}"; do
    found="$(mktemp -d)"
    dict=()
    [ -f "$here/fuzz/$t.dict" ] && dict=(-dict="$here/fuzz/$t.dict")
    echo "fuzz_$t: $runs runs"
    # An allocation over 256 MiB is a finding: no admitted input needs that much.
    # A fixed seed: the same inputs on every run, so CI passes or fails for the code alone.
    (cd "$found" && "$build_dir/fuzz/fuzz_$t" -runs="$runs" -seed=1 -malloc_limit_mb=256 \
        -rss_limit_mb=1536 -print_final_stats=0 "${dict[@]}" "$found" "$here/fuzz/corpus/$t" \
        2>"$found/log" ) || { cat "$found/log"; exit 1; }
    rm -rf "$found"
done
