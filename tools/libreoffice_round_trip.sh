#!/usr/bin/env bash
# A table from LibreOffice Calc through `vantrel --csv` and back into Calc: the table
# that Calc writes in a German locale (";" between fields, decimal commas, quoted texts
# with ";", quotes and line breaks in them, a header cell on two lines) gets its dew point
# column, and Calc must read the result as the same cells plus that column. Not one of
# the tests (LibreOffice is too heavy a dependency for them); run it by hand after a
# change to --csv:
#
#   tools/libreoffice_round_trip.sh [VANTREL]     (VANTREL: build/bin/vantrel by default)
#
# What it does, in a folder of its own that it removes afterwards:
#   1. Calc reads source.csv, written here with '.' decimals, into a sheet;
#   2. Calc, in the de_DE.UTF-8 locale, saves the sheet as a CSV file: table.csv;
#   3. vantrel --csv --decimal-mark , adds the dew point: with_dew_point.csv;
#   4. Calc reads that file back in the same locale and saves it as a sheet again, and
#      both sheets are written as CSV in the C locale, their values unformatted, so that
#      a number Calc took as a number shows with '.': original.csv and read_back.csv;
#   5. every cell of read_back.csv but the last column's must be its original.csv twin,
#      and every dew point the one `vantrel --decimal-mark , RH T` gives for the row's
#      cells in table.csv, as a number (Calc writes 1,60 back as 1.6); empty where a
#      cell is.
#
# Needs soffice (Debian: apt-get install --no-install-recommends libreoffice-calc-nogui),
# python3 for reading the CSV files, and the de_DE.UTF-8 locale (./setup.sh makes it).
# Exit status: 0 when the round trip holds, 1 when it does not, 2 when something it needs
# is missing.
set -euo pipefail

say() { printf 'vantrel: %s\n' "$*"; }
missing() {
    say "$*" >&2
    exit 2
}

top=$(cd "$(dirname "$0")/.." && pwd)
vantrel=${1:-$top/build/bin/vantrel}
[ -x "$vantrel" ] || missing "no program $vantrel: build it first, or name it"
case $vantrel in
/*) ;;
*) vantrel=$PWD/$vantrel ;; # the work happens in a folder of its own
esac
command -v soffice >/dev/null ||
    missing "soffice is missing: apt-get install --no-install-recommends libreoffice-calc-nogui"
command -v python3 >/dev/null || missing "python3 is missing: apt-get install python3"
locale -a 2>/dev/null | grep -qix 'de_DE.utf8' ||
    missing "the de_DE.UTF-8 locale is missing: localedef -i de_DE -f UTF-8 de_DE.UTF-8"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Calc's CSV filter options: field separator, text delimiter, character set (76: UTF-8),
# first line; then, on reading, the columns' formats (column/format: 5 a date written
# year-month-day, 2 text, 1 standard) and the language (1033 English (USA), 1031
# German); on writing, the language, whether every text is quoted, whether special
# numbers are told, and whether cells are written as shown.
filter="Text - txt - csv (StarCalc)"
read_source="$filter:44,34,76,1,1/5/2/2/3/2/4/1/5/1,1033"
read_german="$filter:59,34,76,1,,1031"
write_german="csv:$filter:59,34,76,1,,1031,false,true,true"
write_values="csv:$filter:44,34,76,1,,1033,false,true,false"

# Has Calc convert a file, in the locale given, with a profile of its own (fresh, so that
# no one's settings count, and apart from any Calc that is open), and checks that it wrote
# the file: calc <locale> <convert-to> <out folder> <input> [<input filter>]. The output is
# named after the input, with the extension that <convert-to> begins with.
calc() {
    local locale=$1 convert=$2 folder=$3 input=$4 output
    local reading=()
    [ $# -lt 5 ] || reading=(--infilter="$5")
    output=$folder/$(basename "${input%.*}").${convert%%:*}
    LC_ALL=$locale LANG=$locale soffice "-env:UserInstallation=file://$work/profile-$locale" \
        --headless "${reading[@]}" --convert-to "$convert" --outdir "$folder" "$input" \
        >calc.log 2>&1 || { cat calc.log >&2; say "LibreOffice failed on $input" >&2; exit 1; }
    [ -s "$output" ] || { cat calc.log >&2; say "LibreOffice wrote no $output" >&2; exit 1; }
}

cat >source.csv <<'EOF'
Datum,Ort,"Notiz
(frei)",Relative Feuchte (%),Temperatur (°C)
2026-12-01,Halle A,Tür offen; Lüfter an,65.2,18.5
2026-12-02,Halle B,"Fühler ""B2"" getauscht",48,21.25
2026-12-03,"Keller, Nord","zwei Zeilen:
Boden nass",,12.4
2026-12-04,Dach,,90.5,3
2026-12-05,Hof,"Regen, dann ""Sturm""",100,0.5
EOF

calc de_DE.UTF-8 ods sheet source.csv "$read_source"
calc de_DE.UTF-8 "$write_german" german sheet/source.ods
cp german/source.csv table.csv
say "Calc wrote, in de_DE.UTF-8:"
sed 's/^/    /' table.csv

status=0
"$vantrel" --csv --decimal-mark , --column-name 'Taupunkt (°C)' table.csv \
    >with_dew_point.csv 2>vantrel.err || status=$?
say "vantrel --csv --decimal-mark , wrote (status $status):"
sed 's/^/    /' with_dew_point.csv
if [ "$status" -ne 0 ] || [ -s vantrel.err ]; then
    cat vantrel.err >&2
    say "FAIL: vantrel --csv did not take Calc's table cleanly" >&2
    exit 1
fi

calc de_DE.UTF-8 ods back with_dew_point.csv "$read_german"
calc C.UTF-8 "$write_values" values sheet/source.ods
calc C.UTF-8 "$write_values" values back/with_dew_point.ods
cp values/source.csv original.csv
cp values/with_dew_point.csv read_back.csv
say "Calc read it back; its values, in C.UTF-8:"
sed 's/^/    /' read_back.csv

python3 - "$vantrel" <<'EOF'
import csv
import subprocess
import sys
from decimal import Decimal

vantrel = sys.argv[1]


def rows(name, delimiter):
    with open(name, newline="", encoding="utf-8") as file:
        return list(csv.reader(file, delimiter=delimiter))


table = rows("table.csv", ";")
original = rows("original.csv", ",")
read_back = rows("read_back.csv", ",")
header = table[0]
humidity = header.index("Relative Feuchte (%)")
temperature = header.index("Temperatur (°C)")
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def dew_point(row):
    if not row[humidity].strip() or not row[temperature].strip():
        return ""
    answer = subprocess.run(
        [vantrel, "--decimal-mark", ",", row[humidity], row[temperature]],
        capture_output=True, text=True, check=True)
    return answer.stdout.strip()


expect(len(read_back) == len(original) == len(table), "the number of rows changed")
for number, (before, after, german) in enumerate(zip(original, read_back, table), 1):
    expect(after[:-1] == before, f"row {number}: {before} came back as {after[:-1]}")
    if number == 1:
        expect(after[-1] == "Taupunkt (°C)", f"the new column is named {after[-1]!r}")
        continue
    wanted = dew_point(german)
    got = after[-1]
    same = got == wanted == "" or (
        got != "" and wanted != "" and Decimal(got) == Decimal(wanted.replace(",", ".")))
    expect(same, f"row {number}: dew point {got!r}, vantrel RH T gives {wanted!r}")
    print(f"vantrel: row {number}: {german[humidity]!r} and {german[temperature]!r}: "
          f"{wanted!r}, read back by Calc as {got!r}")

for failure in failures:
    print(f"vantrel: FAIL: {failure}", file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
say "the round trip through $(soffice --version | head -n 1) holds: every original cell" \
    "came back unchanged, and every dew point is vantrel RH T's"
