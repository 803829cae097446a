#!/usr/bin/env bash
# --csv over many readings, in blocks shared out among threads, gives for every record
# exactly what the core gives for its two cells on their own (batch_vectors), whatever
# the table's layout: its column order, its other columns, its delimiter, its decimal
# mark and its line ends. Each table is made from batch_vectors' "RH T" lines with awk,
# and so is the output wanted: every record as it was, and the core's result added.
#   csv_vectors.sh <vantrel> <batch_vectors>
# shellcheck source=tests/cli/lib.sh
source "$(dirname "$0")/lib.sh"
IFS=';' read -r -a RUN_TOOL <<<"${VANTREL_EMULATOR:-}"
"${RUN_TOOL[@]}" "$2" "$WORK/readings" "$WORK/results"
readings=$(wc -l <"$WORK/results")
[ "$readings" -gt 0 ] || { echo "FAIL: batch_vectors wrote no readings" >&2; exit 1; }

# layout <name>: writes $WORK/table and $WORK/wanted in that layout.
layout() {
    awk -v layout="$1" -v results="$WORK/results" -v table="$WORK/table" \
        -v wanted="$WORK/wanted" '
        function put(header, record, end) {
            if (FNR == 1)
                head(header, end)
            printf "%s%s", record, end > table
            printf "%s%s%s%s", record, delimiter, result, end > wanted
        }
        function head(header, end) {
            printf "%s%s", header, end > table
            printf "%s%s%s%s", header, delimiter, column, end > wanted
        }
        BEGIN { column = "Dew point" }
        {
            rh = $1
            t = $2
            if ((getline result < results) != 1) {
                print "csv_vectors: fewer results than readings" > "/dev/stderr"
                exit 1
            }
        }
        layout == "plain" {
            delimiter = ","
            put("RH,T", rh "," t, "\n")
        }
        # The temperature first, other columns around, a timestamp quoted for its comma.
        layout == "reordered" {
            delimiter = ","
            stamp = sprintf("\"2026-06-%02d %02d:%02d, UTC\"", FNR % 28 + 1, FNR % 24, FNR % 60)
            put("Time,Temperature (°C),Station,Relative humidity (%)",
                stamp "," t ",S" FNR % 7 "," rh, "\n")
        }
        # Semicolons and the decimal comma, in the values and in the results.
        layout == "comma" {
            delimiter = ";"
            gsub(/\./, ",", rh)
            gsub(/\./, ",", t)
            gsub(/\./, ",", result)
            put("Datum;Luftfeuchte;Temperatur;Notiz", FNR ";" rh ";" t ";", "\n")
        }
        # Tabs and CR LF, the temperature first.
        layout == "tabs" {
            delimiter = "\t"
            put("T\tnote\tRH", t "\tx y\t" rh, "\r\n")
        }
        END {
            if ((getline result < results) == 1) {
                print "csv_vectors: more results than readings" > "/dev/stderr"
                exit 1
            }
        }' "$WORK/readings"
}

# check <layout> <argument>...: the table in that layout, read from standard input.
check() {
    local name=$1
    shift
    layout "$name" || { note_failure "$name: the table could not be made"; return; }
    run "$WORK/table" --csv "$@"
    [[ $STATUS == 0 && -z $ERR ]] ||
        note_failure "$name: status $STATUS, '$(head -c 300 "$WORK/err")'"
    cmp "$WORK/out" "$WORK/wanted" >&2 ||
        note_failure "$name: the table written back differs from the core's results"
}
check plain
check reordered
check comma --decimal-mark ,
check tabs
# The same read from a file, its name given.
layout plain
run /dev/null --csv "$WORK/table"
[[ $STATUS == 0 && -z $ERR ]] || note_failure "a file: status $STATUS, '$(head -c 300 "$WORK/err")'"
cmp "$WORK/out" "$WORK/wanted" >&2 || note_failure "a file: the table written back differs"
finish "all $readings readings in four layouts as the core gives them"
