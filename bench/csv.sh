#!/usr/bin/env bash
# A logger's export through `vantrel --csv` against Miller and mawk doing the same whole
# job, and against `vantrel --batch` on the same readings alone; whole processes side by
# side in one run:
#   1. `vantrel --csv FILE`, the columns told from the header;
#   2. Miller reading the CSV with its header, computing the dew point column with the
#      same formula and "%.2f", and writing the CSV with the new column;
#   3. mawk splitting each line at its commas (the quoted timestamp holds none), dropping
#      the CR, and printing the line with ",%.2f" and CR LF added;
#   4. `vantrel --batch` on a file of the same readings, "RH T" a line, cut out of the
#      table beforehand;
# then how many of Miller's and mawk's dew points differ from the program's.
#
#   bench/csv.sh [build-dir] [rows] [rounds]
#
# build-dir defaults to "build" (the program is its bin/vantrel); rows to 1,000,000
# records (seeded: a record number, a quoted timestamp ten seconds after the one before,
# the temperature 0 to 50 and the humidity 20 to 100 with two decimals, the battery's
# voltage; CR LF line ends); rounds to 5. Each round runs every contender once, in turn,
# starting with the next one each round; every process is pinned to the first two
# processors this script may use (0 and 1 when it may use them). The report gives each
# round, the medians, and the medians of the per-round ratios against the aims: --csv at
# most 1.3 x the time of --batch, at least 2.5 x faster than mawk and 10 x faster than
# Miller. Miller and mawk compute the formula in doubles as it is usually written,
# gamma = ln(RH/100) + 17.62 T / (243.12 + T), Td = 243.12 gamma / (17.62 - gamma), and
# print with "%.2f" (mawk's is the C library's, Miller's Go's). Needs Miller, mawk and
# taskset (Debian: apt-get install miller mawk util-linux); exits 2 when one is missing.

set -euo pipefail

build_dir=${1:-build}
rows=${2:-1000000}
rounds=${3:-5}
vantrel=$build_dir/bin/vantrel

die() {
    echo "csv.sh: $1" >&2
    exit "${2:-1}"
}
[[ -x $vantrel ]] || die "$vantrel not found: build it first (cmake --build $build_dir)" 2
missing=()
for tool in mlr mawk taskset; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]} > 0)); then
    die "missing: ${missing[*]} (Debian: apt-get install miller mawk util-linux)" 2
fi
if ! [[ $rows =~ ^[0-9]+$ && $rounds =~ ^[0-9]+$ ]] || ! ((rows >= 1 && rounds >= 1)); then
    die "rows and rounds must be whole numbers of at least 1"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# The first two processors of those this shell may use ("0-14", "2,5-7", ...).
allowed=$(taskset -pc $$ | sed 's/.*: *//')
cpus=$(echo "$allowed" | mawk -F, '{
    for (i = 1; i <= NF && n < 2; i++) {
        if (split($i, range, "-") == 1) range[2] = range[1]
        for (c = range[1] + 0; c <= range[2] + 0 && n < 2; c++) picked = picked (n++ ? "," : "") c
    }
    print picked
}')
[[ $cpus =~ ^[0-9]+(,[0-9]+)?$ ]] || die "cannot tell the processors allowed from \"$allowed\""

# The two tools' jobs.
cat >"$work/job.awk" <<'EOF'
function dew(rh, t,   g) {
    g = log(rh / 100) + 17.62 * t / (243.12 + t)
    return 243.12 * g / (17.62 - g)
}
BEGIN { FS = "," }
{ sub(/\r$/, "") }
NR == 1 { printf "%s,Dew point\r\n", $0; next }
{ printf "%s,%.2f\r\n", $0, dew($4, $3) }
EOF
cat >"$work/job.mlr" <<'EOF'
t = $["Temp (°C)"];
rh = $["RH (%)"];
g = log(rh / 100) + 17.62 * t / (243.12 + t);
$["Dew point"] = fmtnum(243.12 * g / (17.62 - g), "%.2f")
EOF

# The table, and its readings for --batch.
mawk -v rows="$rows" 'function days(m, y) {
    if (m == 2) return (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 29 : 28
    return (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31
}
BEGIN {
    srand(1)
    y = 2026; m = 6; d = 1; s = 6 * 3600
    printf "\"No\",\"Time\",\"Temp (°C)\",\"RH (%%)\",\"Batt (V)\"\r\n"
    for (i = 1; i <= rows; i++) {
        printf "%d,\"%04d-%02d-%02d %02d:%02d:%02d\",%.2f,%.2f,%.2f\r\n", i, y, m, d,
            int(s / 3600), int(s / 60) % 60, s % 60, int(rand() * 5001) / 100,
            20 + int(rand() * 8001) / 100, 3.6 - 0.4 * i / rows + int(rand() * 3) / 100
        s += 10
        if (s == 86400) {
            s = 0
            if (++d > days(m, y)) {
                d = 1
                if (++m > 12) { m = 1; y++ }
            }
        }
    }
}' >"$work/table.csv"
mawk -F, 'NR > 1 { print $4, $3 }' "$work/table.csv" >"$work/readings"

now() { date +%s%N; }
median() { sort -g | mawk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Milliseconds for one run of a contender, pinned, its output to a file.
one_run() {
    local output=$1 start
    shift
    start=$(now)
    taskset -c "$cpus" "$@" >"$output"
    echo $((($(now) - start) / 1000000))
}

run() {
    case $1 in
    csv) one_run "$work/csv.out" "$vantrel" --csv "$work/table.csv" ;;
    mlr) one_run "$work/mlr.out" mlr --icsv --ocsv put -f "$work/job.mlr" "$work/table.csv" ;;
    mawk) one_run "$work/mawk.out" mawk -f "$work/job.awk" "$work/table.csv" ;;
    batch) one_run "$work/batch.out" "$vantrel" --batch "$work/readings" ;;
    esac
}

contenders=(csv mlr mawk batch)
declare -A took
echo "$rows records ($(wc -c <"$work/table.csv") bytes), milliseconds per run, on processors $cpus:"
for ((round = 0; round < rounds; round++)); do
    for ((k = 0; k < ${#contenders[@]}; k++)); do
        name=${contenders[(round + k) % ${#contenders[@]}]}
        took[$name]=$(run "$name")
    done
    # The times, then the ratios: --csv to --batch, mawk to --csv, Miller to --csv.
    echo "${took[csv]} ${took[mlr]} ${took[mawk]} ${took[batch]}" |
        mawk '{ printf "%d %d %d %d %.2f %.2f %.2f\n", $1, $2, $3, $4, $1 / $4, $3 / $1, $2 / $1 }' |
        tee -a "$work/times" |
        mawk -v round="$round" '{ printf "  round %d: --csv %5d  Miller %6d  mawk %5d  --batch %5d;" \
            " --csv/--batch %s, mawk/--csv %s, Miller/--csv %s\n", round, $1, $2, $3, $4, $5, $6, $7 }'
done

column_median() { mawk -v c="$1" '{ print $c }' "$work/times" | median; }
# The median of a ratio's column, against its aim: at most (-) or at least (+) a value.
aim() {
    mawk -v r="$(column_median "$1")" -v what="$2" -v way="$3" -v aim="$4" 'BEGIN {
        reached = way == "-" ? r <= aim : r >= aim
        printf "  %s: %.2f (aim: %s %s, %s)\n", what, r, way == "-" ? "at most" : "at least", aim,
            reached ? "reached" : "not reached"
    }'
}
echo "medians:"
printf '  --csv %s ms, Miller %s ms, mawk %s ms, --batch %s ms\n' "$(column_median 1)" \
    "$(column_median 2)" "$(column_median 3)" "$(column_median 4)"
aim 5 "--csv takes x the time of --batch" - 1.3
aim 6 "mawk takes x the time of --csv" + 2.5
aim 7 "Miller takes x the time of --csv" + 10

# The program's output is the table with the column added, byte for byte, and holds
# --batch's dew points; the tools' dew points are held against them.
last_fields() { mawk -F, 'NR > 1 { sub(/\r$/, ""); print $NF }' "$1"; }
table_back() { mawk '{ sub(/,[^,]*\r?$/, "\r"); print }' "$1" | cmp -s - "$work/table.csv"; }
table_back "$work/csv.out" ||
    die "--csv did not write the table back as it was read, with one column added"
cmp -s <(last_fields "$work/csv.out") "$work/batch.out" ||
    die "--csv and --batch disagree on the same readings"
echo "the outputs:"
echo "  --csv wrote the table back byte for byte, its column added, with --batch's dew points"
lines=$(wc -l <"$work/csv.out")
for tool in mlr mawk; do
    name=$([[ $tool == mlr ]] && echo Miller || echo mawk)
    [[ $(wc -l <"$work/$tool.out") == "$lines" ]] || die "$name wrote other than $lines lines"
    paste -d , "$work/readings" "$work/batch.out" <(last_fields "$work/$tool.out") |
        mawk -F, -v name="$name" '$2 "" != $3 "" {
            print "record " NR " (RH T " $1 "): program " $2 ", " name " " $3 }' >"$work/$tool.diff"
    differing=$(wc -l <"$work/$tool.diff")
    if table_back "$work/$tool.out"; then
        echo "  $name wrote the table back byte for byte, its column added"
    else
        echo "  $name wrote the table back otherwise than it was read (its own quoting and line ends)"
    fi
    printf "  %s's dew point differs from the program's on %d of %d records" "$name" "$differing" "$rows"
    if ((differing > 0)); then
        printf ' (%d of them "-0.00")' "$(grep -c -- ' -0\.00$' "$work/$tool.diff" || true)"
        printf ', e.g. %s' "$(head -n 3 "$work/$tool.diff" | paste -sd ';' | sed 's/;/; /g')"
    fi
    echo
done
