#!/usr/bin/env bash
# Holds one build's core benchmark against another's, as a change to the core is judged:
# the two alternated (before, after, before, after), each run the median of 5
# repetitions, and for each benchmark the ratio of the after-median to the before-median
# in each round, then the worse of the two rounds. Only the core's own benchmarks are
# compared, not the C library's that stand beside them (strtod, snprintf).
#
#   bench/compare_core.sh <before: core_benchmark> <after: core_benchmark>
#
# Run it on a quiet machine: the ratios are of wall-clock (real) times.
set -euo pipefail
[ $# -eq 2 ] || {
    echo "usage: $0 <before core_benchmark> <after core_benchmark>" >&2
    exit 2
}
before=$1
after=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
filter='^BM_(TextToNumber|FormatTwoDecimals|WholeCalculation|CheckPastedMegabyte)'

# Prints "name median-ns" for each benchmark of one run.
medians() {
    "$1" --benchmark_filter="$filter" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /_median"?$/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); print name, $3 }'
}

for round in 1 2; do
    echo "round $round: before" >&2
    medians "$before" >"$work/before$round"
    echo "round $round: after" >&2
    medians "$after" >"$work/after$round"
done

printf '%-32s %12s %12s %9s %9s %9s\n' benchmark "before ns" "after ns" "round 1" "round 2" worse
join <(sort "$work/before1") <(sort "$work/after1") |
    join - <(sort "$work/before2") | join - <(sort "$work/after2") |
    awk '{ r1 = $3 / $2; r2 = $5 / $4; worse = r1 > r2 ? r1 : r2
           if (worse > max) { max = worse; which = $1 }
           printf "%-32s %12.1f %12.1f %+8.1f%% %+8.1f%% %+8.1f%%\n", $1, ($2 + $4) / 2, ($3 + $5) / 2,
                  (r1 - 1) * 100, (r2 - 1) * 100, (worse - 1) * 100 }
         END { printf "worst: %s, %+.1f%%\n", which, (max - 1) * 100 }'
