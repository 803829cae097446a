#!/usr/bin/env bash
# The command line against awk, whole processes side by side in one run:
#   1. one calculation, `vantrel 65 18` against mawk computing the same formula once in a
#      BEGIN block;
#   2. a file of readings through `vantrel --batch` against mawk and gawk computing the
#      same formula with "%.2f" over the same file;
# and how many of awk's lines differ from the program's (awk computes in doubles and
# rounds the printed value correctly; the program computes as the window does).
#
#   bench/command_line.sh [build-dir] [lines] [rounds]
#
# build-dir defaults to "build" (the program is its bin/vantrel); lines to 1,000,000
# readings (RH and T with two decimals, seeded); rounds to 5. Each round runs every
# contender once, in turn; the report gives the medians and the median ratios. Needs mawk
# and gawk (Debian: apt-get install mawk gawk).

set -euo pipefail

build_dir=${1:-build}
lines=${2:-1000000}
rounds=${3:-5}
vantrel=$build_dir/bin/vantrel

die() {
    echo "command_line.sh: $*" >&2
    exit 1
}
[[ -x $vantrel ]] || die "$vantrel not found: build it first (cmake --build $build_dir)"
for tool in mawk gawk; do
    command -v "$tool" >/dev/null || die "$tool is missing: apt-get install -y mawk gawk"
done
if ! [[ $lines =~ ^[0-9]+$ && $rounds =~ ^[0-9]+$ ]] || ! ((rounds >= 1)); then
    die "lines and rounds must be whole numbers"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# The program's formula, step by step as it computes it, in awk's doubles.
formula='function dew(rh, t,   g) {
    g = log(exp(17.62 * t / (243.12 + t) + 6.415) / 100 * rh) - 6.415
    return g / (17.62 - g) * 243.12
}'
once="$formula BEGIN { printf \"%.2f\\n\", dew(65, 18) }"
each="$formula { printf \"%.2f\\n\", dew(\$1, \$2) }"

now() { date +%s%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Microseconds per process over `count` runs of a command.
per_process() {
    local count=$1 start
    shift
    start=$(now)
    for ((i = 0; i < count; i++)); do "$@" >/dev/null; done
    echo $((($(now) - start) / count / 1000))
}

# Milliseconds for one run with the file on standard input, output to a file.
one_run() {
    local output=$1 start
    shift
    start=$(now)
    "$@" <"$work/readings" >"$output"
    echo $((($(now) - start) / 1000000))
}

mawk "BEGIN { srand(1); for (i = 0; i < $lines; i++)
    printf \"%.2f %.2f\\n\", 20 + int(rand() * 8001) / 100, int(rand() * 5001) / 100 }" >"$work/readings"
[[ $("$vantrel" 65 18) == "$(mawk "$once")" ]] || die "the program and mawk disagree on 65 18"

echo "one calculation, microseconds per process (100 processes a round):"
for ((round = 0; round < rounds; round++)); do
    v=$(per_process 100 "$vantrel" 65 18)
    m=$(per_process 100 mawk "$once")
    echo "$v $m" >>"$work/once"
    printf '  round %d: vantrel %6d  mawk %6d\n' "$round" "$v" "$m"
done
echo "$lines readings, milliseconds per run:"
for ((round = 0; round < rounds; round++)); do
    v=$(one_run "$work/vantrel.out" "$vantrel" --batch)
    m=$(one_run "$work/mawk.out" mawk "$each")
    g=$(one_run "$work/gawk.out" gawk "$each")
    echo "$v $m $g" >>"$work/batch"
    printf '  round %d: vantrel --batch %6d  mawk %6d  gawk %6d\n' "$round" "$v" "$m" "$g"
done

echo "medians:"
awk '{ print $1 }' "$work/once" | median | xargs printf '  one calculation: vantrel %s us'
awk '{ print $2 }' "$work/once" | median | xargs printf ', mawk %s us'
awk '{ print $1 / $2 }' "$work/once" | median | xargs printf ', ratio %.2f\n'
awk '{ print $1 }' "$work/batch" | median | xargs printf '  --batch: vantrel %s ms'
awk '{ print $2 }' "$work/batch" | median | xargs printf ', mawk %s ms'
awk '{ print $3 }' "$work/batch" | median | xargs printf ', gawk %s ms'
awk '{ print $2 / $1 }' "$work/batch" | median | xargs printf '; mawk takes %.2f x as long'
awk '{ print $3 / $1 }' "$work/batch" | median | xargs printf ', gawk %.2f x\n'
for tool in mawk gawk; do
    differing=$(paste -d ' ' "$work/vantrel.out" "$work/$tool.out" | awk '$1 "" != $2 ""' | tee "$work/$tool.diff" | wc -l)
    printf '  %s differs from the program on %d of %d lines' "$tool" "$differing" "$lines"
    if ((differing > 0)); then
        printf ', e.g. (program, %s): %s' "$tool" "$(head -n 3 "$work/$tool.diff" | paste -sd ';')"
    fi
    echo
done
