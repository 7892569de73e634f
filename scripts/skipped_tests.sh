#!/usr/bin/env bash
# Says how many tests ctest skipped and why, from the log of its last run:
#   scripts/skipped_tests.sh [build dir]
# A test says why it skips with GTEST_SKIP() << "reason"; the reason is the line after
# gtest's "file:line: Skipped".
set -euo pipefail
log="${1:-.}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); next }
    /: Skipped$/ { want = 1; next }
    want { reason[name] = /^\[  SKIPPED \]/ ? "(no reason given)" : $0; want = 0; n++ }
    END {
        if (n == 0) { print "No tests were skipped."; exit }
        printf "%d test%s skipped:\n", n, n == 1 ? " was" : "s were"
        for (t in reason) printf "  %s: %s\n", t, reason[t]
    }
' "$log"
