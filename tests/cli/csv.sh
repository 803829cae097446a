#!/usr/bin/env bash
# --csv: small tables through the program, each checked byte for byte on both streams,
# with the status: the header names of each quantity and their units, none or two of
# them; --rh and --t; the delimiters, told and given; quoted fields, line ends, the
# byte-order mark, empty cells and bad records, and the line a message names; records of
# megabytes, in bounded memory; --no-header, the decimal comma, the column's name; wrong
# command lines, an input that cannot be read and a full disk.
#   csv.sh <vantrel> <usage>
# where <usage> is the file of the usage the build made with the help, which a wrong
# command line must be answered with.
# shellcheck source=tests/cli/lib.sh
source "$(dirname "$0")/lib.sh"

RH='This is not a valid RH value. Inputs must be numbers in the range 20-100'
T='This is not a valid Temperature. Inputs must be numbers in the range 0-50'
FORMS=$(cat "$2")
[ -n "$FORMS" ] || { echo "FAIL: no usage in $2" >&2; exit 1; }
USAGE="$FORMS
Try 'vantrel --help' for more information.
"
NL=$'\n'
TAB=$'\t'
CR=$'\r'
BOM=$'\xEF\xBB\xBF'

# check <what> <status> <input> <stdout> <stderr> <argument>...: runs vantrel --csv with
# the arguments on the input (standard input, named - in the messages); each stream must
# be the bytes given, line ends included.
check() {
    local what=$1 status=$2 input=$3 out=$4 err=$5
    shift 5
    printf '%s' "$input" >"$WORK/input"
    run "$WORK/input" --csv "$@"
    expect_bytes "$what (--csv $*)" "$status" "$out" "$err"
}

# --- The columns told from the header ----------------------------------------------------

# Every name of each quantity (src/cli/CsvColumns.cpp), in the case written there and in
# capitals where it has ASCII letters only; then each unit with one name, in parentheses,
# in brackets and after a comma; then the blanks and cases that the comparison puts aside.
RH_NAMES=(
    'rh' '%rh' 'rh%' '%hr' 'hr%' 'humidity' 'relative humidity' 'rel. humidity'
    'rel humidity' 'air humidity' 'humidité' 'humidite' 'humidité relative'
    'humidite relative' 'rel. feuchte' 'rel feuchte' 'relative feuchte' 'feuchte'
    'luftfeuchte' 'luftfeuchtigkeit' 'relative luftfeuchte' 'relative luftfeuchtigkeit'
    'rel. luftfeuchte' 'rel. luftfeuchtigkeit'
)
RH_UNITS=('%' '%rh' '% rh' 'rh' 'percent' '%hr' '%RH' 'Percent' '')
T_NAMES=(
    't' 'temp' 'temp.' 'temperature' 'air temperature' 'air temp' 'température'
    'temperature de l'"'"'air' 'température de l'"'"'air' 'température air' 'temperatur'
    'lufttemperatur'
)
T_UNITS=('°c' 'c' 'degc' 'deg c' 'celsius' '°celsius' 'deg. c' '°C' 'C' 'DegC' '')
rh_cells=() t_cells=()
for name in "${RH_NAMES[@]}"; do
    rh_cells+=("$name")
    [[ $name == *[![:print:]]* ]] || rh_cells+=("${name^^}")
done
for unit in "${RH_UNITS[@]}"; do
    rh_cells+=("RH ($unit)" "Relative humidity [$unit]" "Luftfeuchte, $unit" "rh($unit)")
done
rh_cells+=('  Relative   Humidity  ' "Rel.${TAB}Humidity" 'Humidité Relative (%)' 'RH ( % )')
for name in "${T_NAMES[@]}"; do
    t_cells+=("$name")
    [[ $name == *[![:print:]]* ]] || t_cells+=("${name^^}")
done
for unit in "${T_UNITS[@]}"; do
    t_cells+=("T ($unit)" "Air temperature [$unit]" "Temperatur, $unit" "temp($unit)")
done
t_cells+=('  Air   Temp  ' "Air${TAB}temperature" 'Température (°C)' 'T [ °C ]')
# Each cell quoted, as a comma or a tab needs: among others, a timestamp and a column of
# another quantity.
for cell in "${rh_cells[@]}"; do
    check "the humidity named '$cell'" 0 "Time,\"$cell\",T,Wind$NL""06:00,65,18,2$NL" \
        "Time,\"$cell\",T,Wind,Dew point$NL""06:00,65,18,2,11.32$NL" ''
done
for cell in "${t_cells[@]}"; do
    check "the temperature named '$cell'" 0 "\"$cell\";Time;RH$NL""18;06:00;65$NL" \
        "\"$cell\";Time;RH;Dew point$NL""18;06:00;65;11.32$NL" ''
done

# None found: the humidity's problem first, the header's cells listed; a unit that is not
# the quantity's (Fahrenheit, kelvin, grams) or a name that is not one ("hr" is an hour).
check "no column" 2 "a,b$NL""1,2$NL" '' \
    "vantrel: -: no column of the header is the relative humidity: 'a', 'b'; name it with --rh$NL"
check "the temperature in Fahrenheit" 2 "RH,T (°F)$NL""65,64$NL" '' \
    "vantrel: -: no column of the header is the temperature: 'RH', 'T (°F)'; name it with --t$NL"
check "the temperature in kelvin" 2 "RH;Temperature [K]$NL""65;291$NL" '' \
    "vantrel: -: no column of the header is the temperature: 'RH', 'Temperature [K]'; name it with --t$NL"
check "Fahrenheit after a comma" 2 "RH,\"Temp, °F\"$NL""65,64$NL" '' \
    "vantrel: -: no column of the header is the temperature: 'RH', 'Temp, °F'; name it with --t$NL"
check "the humidity in g/m3" 2 "Humidity (g/m3),T$NL""9,18$NL" '' \
    "vantrel: -: no column of the header is the relative humidity: 'Humidity (g/m3)', 'T'; name it with --rh$NL"
check "hr alone" 2 "HR,T$NL""65,18$NL" '' \
    "vantrel: -: no column of the header is the relative humidity: 'HR', 'T'; name it with --rh$NL"
check "a name inside a longer one" 2 "RH,Dew point temperature$NL""65,18$NL" '' \
    "vantrel: -: no column of the header is the temperature: 'RH', 'Dew point temperature'; name it with --t$NL"
# Two candidates, or three: none is taken.
check "two humidities" 2 "RH,Humidity (%),T$NL""65,65,18$NL" '' \
    "vantrel: -: 2 columns of the header could be the relative humidity: 'RH', 'Humidity (%)'; name one with --rh$NL"
check "three temperatures" 2 "T,RH,Temp,temperature$NL""18,65,18,18$NL" '' \
    "vantrel: -: 3 columns of the header could be the temperature: 'T', 'Temp', 'temperature'; name one with --t$NL"

# --- --rh and --t ------------------------------------------------------------------------

TABLE="when,h,tc$NL""06:00,65,18$NL""07:00,70,20$NL"
DONE="when,h,tc,Dew point$NL""06:00,65,18,11.32$NL""07:00,70,20,14.36$NL"
check "by name" 0 "$TABLE" "$DONE" '' --rh h --t tc
check "by name, blanks and case aside" 0 "$TABLE" "$DONE" '' --rh ' H ' --t TC
check "by number" 0 "$TABLE" "$DONE" '' --rh 2 --t 3
check "by number with a zero" 0 "$TABLE" "$DONE" '' --rh 02 --t 003
check "with =" 0 "$TABLE" "$DONE" '' --rh=h --t=3
check "given twice, the last counts" 0 "$TABLE" "$DONE" '' --rh 3 --t 1 --rh 2 --t=tc
check "the file after the options" 0 "$TABLE" "$DONE" '' --t 3 --rh h -
TABLE="when,tc,h$NL""06:00,18,65$NL"
DONE="when,tc,h,Dew point$NL""06:00,18,65,11.32$NL"
check "the temperature first, by number" 0 "$TABLE" "$DONE" '' --rh 3 --t 2
check "the temperature first, by name" 0 "$TABLE" "$DONE" '' --t tc --rh h
# One named, the other told from the header.
check "--rh alone" 0 "Time,h,T$NL""1,65,18$NL" "Time,h,T,Dew point$NL""1,65,18,11.32$NL" '' --rh h
check "--t alone, by number" 0 "Time,RH,x$NL""1,65,18$NL" "Time,RH,x,Dew point$NL""1,65,18,11.32$NL" '' --t 3
# A name that the header has not, or has twice; a number beyond it.
check "a name not there" 2 "when,h,tc$NL""1,65,18$NL" '' \
    "vantrel: -: no column of the header is named 'x': 'when', 'h', 'tc'$NL" --rh x --t tc
check "a name there twice" 2 "h,H,tc$NL""65,65,18$NL" '' \
    "vantrel: -: two columns are named 'h': 'h', 'H', 'tc'$NL" --rh h --t tc
check "a number beyond the header" 2 "when,h,tc$NL""1,65,18$NL" '' \
    "vantrel: -: --t 4: the header has 3 fields: 'when', 'h', 'tc'$NL" --rh 2 --t 4
check "a number of ten digits" 2 "when,h,tc$NL""1,65,18$NL" '' \
    "vantrel: option '--rh': no table has field 1000000002$NL$USAGE" --rh 1000000002 --t 3
# Both from one field: no record could have the second.
check "one column for both, by number" 2 "RH,T$NL""65,18$NL" '' \
    "vantrel: -: the relative humidity and the temperature would be read from one column, field 2, 'T'$NL" \
    --rh 2 --t 2
check "one column for both, one of them told" 2 "RH,T$NL""65,18$NL" '' \
    "vantrel: -: the relative humidity and the temperature would be read from one column, field 1, 'RH'$NL" \
    --t RH

# --- The delimiter -----------------------------------------------------------------------

for delimiter in ',' ';' "$TAB" '|'; do
    d=$delimiter
    TABLE="Time${d}RH${d}T$NL""06:00${d}65${d}18$NL""07:00${d}70${d}20$NL"
    DONE="Time${d}RH${d}T${d}Dew point$NL""06:00${d}65${d}18${d}11.32$NL""07:00${d}70${d}20${d}14.36$NL"
    name=$delimiter
    [ "$delimiter" = "$TAB" ] && name=tab
    check "the delimiter $name given" 0 "$TABLE" "$DONE" '' --delimiter "$name"
    check "the delimiter $name given as itself" 0 "$TABLE" "$DONE" '' "--delimiter=$delimiter"
    if [ "$delimiter" != '|' ]; then
        check "the delimiter $name told" 0 "$TABLE" "$DONE" ''
    fi
done
# The most frequent of tab, ";" and "," in the header, a tie going to tab, then to ";";
# those in quoted fields, a doubled quote among them, are not counted; "|" is never told.
check "tab in a tie of three" 0 "RH${TAB}T${TAB}a;b;c,d,e$NL""65${TAB}18${TAB}x$NL" \
    "RH${TAB}T${TAB}a;b;c,d,e${TAB}Dew point$NL""65${TAB}18${TAB}x${TAB}11.32$NL" ''
check "; in a tie with ," 0 "RH;T;a,b,c$NL""65;18;x,y,z$NL" \
    "RH;T;a,b,c;Dew point$NL""65;18;x,y,z;11.32$NL" ''
check "; in a tie, the wrong one" 2 "a;b;c,RH,T$NL""1;2;3,65,18$NL" '' \
    "vantrel: -: no column of the header is the relative humidity: 'a', 'b', 'c,RH,T'; name it with --rh$NL"
check ", more often than tab" 0 "RH,T,a${TAB}b$NL""65,18,x$NL" "RH,T,a${TAB}b,Dew point$NL""65,18,x,11.32$NL" ''
check "quoted delimiters not counted" 0 "\"a;b;c\",RH,T$NL""1,65,18$NL" \
    "\"a;b;c\",RH,T,Dew point$NL""1,65,18,11.32$NL" ''
check "a doubled quote in a quoted header cell" 0 "\"a\"\"b;c;d\",RH,T$NL""1,65,18$NL" \
    "\"a\"\"b;c;d\",RH,T,Dew point$NL""1,65,18,11.32$NL" ''
check "| not told" 2 "RH|T$NL""65|18$NL" '' \
    "vantrel: -: no column of the header is the relative humidity: 'RH|T'; name it with --rh$NL"
check "the delimiter given over the one told" 0 "a;b;c,RH,T$NL""1;2;3,65,18$NL" \
    "a;b;c,RH,T,Dew point$NL""1;2;3,65,18,11.32$NL" '' --delimiter ,
check "the delimiter given twice, the last counts" 0 "a;b;c,RH,T$NL""1;2;3,65,18$NL" \
    "a;b;c,RH,T,Dew point$NL""1;2;3,65,18,11.32$NL" '' --delimiter tab --delimiter=,

# --- Quoted fields, line ends and the lines of the messages ------------------------------

# Quoted cells, their doubled quotes one, delimiters and line breaks (LF and CR LF) inside;
# a message names the line where its record starts.
TABLE="Time,RH,T,Note$NL"                   # 1
TABLE+="1,\"65\",\"18\",\"a, \"\"b\"\"\"$NL" # 2
TABLE+="2,65,18,\"two${NL}lines\"$NL"        # 3-4
TABLE+="3,65,x,\"three$CR${NL}lines${NL}here\"$CR$NL" # 5-7
TABLE+="4,19,18,plain$NL"                    # 8
TABLE+="\"5${NL}\",65,18,\"\"$NL"            # 9-10
TABLE+="6,\"6${NL}5\",18,$NL"                # 11-12
TABLE+="7,65,51$NL"                          # 13
TABLE+="8,\"6\"\"5\",18,\"\"\"\"$NL"         # 14
TABLE+="9,6\"5,18,x\"y$NL"                   # 15
TABLE+="10,\"65\" ,18,\"a\"b,c$NL"           # 16
DONE="Time,RH,T,Note,Dew point$NL"
DONE+="1,\"65\",\"18\",\"a, \"\"b\"\"\",11.32$NL"
DONE+="2,65,18,\"two${NL}lines\",11.32$NL"
DONE+="3,65,x,\"three$CR${NL}lines${NL}here\",$CR$NL"
DONE+="4,19,18,plain,$NL"
DONE+="\"5${NL}\",65,18,\"\",11.32$NL"
DONE+="6,\"6${NL}5\",18,,$NL"
DONE+="7,65,51,$NL"
DONE+="8,\"6\"\"5\",18,\"\"\"\",$NL"
DONE+="9,6\"5,18,x\"y,$NL"
DONE+="10,\"65\" ,18,\"a\"b,c,11.32$NL"
check "quoted fields" 1 "$TABLE" "$DONE" "vantrel: -:5: $T: 'x'
vantrel: -:8: $RH: '19'
vantrel: -:11: $RH: '6\\n5'
vantrel: -:13: $T: '51'
vantrel: -:14: $RH: '6\"5'
vantrel: -:15: $RH: '6\"5'
"
# Each record keeps its own line end; a lone CR is a byte of its cell, also just before a
# CR LF; a quoted CR LF is the field's.
check "CR LF and LF" 0 "RH,T$CR${NL}65,18$NL""70,20$CR${NL}\"65\",\"18\"$CR$NL" \
    "RH,T,Dew point$CR${NL}65,18,11.32$NL""70,20,14.36$CR${NL}\"65\",\"18\",11.32$CR$NL" ''
check "a lone CR" 1 "RH,T$NL""65,18${CR}5$NL""65,18${CR}$CR$NL""65,18$NL" \
    "RH,T,Dew point$NL""65,18${CR}5,$NL""65,18${CR},$CR$NL""65,18,11.32$NL" \
    "vantrel: -:2: $T: '18\\r5'
vantrel: -:3: $T: '18\\r'
"
check "a CR LF header, the T column quoted" 0 "\"RH\";\"T\"$CR${NL}65;18$CR$NL" \
    "\"RH\";\"T\";Dew point$CR${NL}65;18;11.32$CR$NL" ''

# A UTF-8 byte-order mark: before the header's first name, and written back; before a
# quoted name; before the first record without a header; after the first record, a byte
# of its cell.
check "a byte-order mark" 0 "${BOM}RH,T$CR${NL}65,18$CR$NL" "${BOM}RH,T,Dew point$CR${NL}65,18,11.32$CR$NL" ''
check "a byte-order mark, the name quoted" 0 "$BOM\"Relative humidity (%)\";T$NL""65;18$NL" \
    "$BOM\"Relative humidity (%)\";T;Dew point$NL""65;18;11.32$NL" ''
check "a byte-order mark, then a quoted name of two lines" 0 "$BOM\"Date$NL(UTC)\",RH,T$NL""1,65,18$NL" \
    "$BOM\"Date$NL(UTC)\",RH,T,Dew point$NL""1,65,18,11.32$NL" ''
check "a byte-order mark, a quoted first cell of two lines" 1 "$BOM\"6${NL}5\",18$NL" \
    "$BOM\"6${NL}5\",18,$NL" "vantrel: -:1: $RH: '6\\n5'$NL" --no-header --rh 1 --t 2
check "the delimiter told past a line break in a quoted name" 0 "\"Date$NL(UTC)\";\"RH (%)\";T$NL""1;65;18$NL" \
    "\"Date$NL(UTC)\";\"RH (%)\";T;Dew point$NL""1;65;18;11.32$NL" ''
check "a byte-order mark alone, a blank first line" 0 "$BOM$NL""65,18$NL" "$BOM$NL""65,18,11.32$NL" '' \
    --no-header --rh 1 --t 2
check "a byte-order mark, no header" 0 "${BOM}65${TAB}18$NL" "${BOM}65${TAB}18${TAB}11.32$NL" '' \
    --no-header --rh 1 --t 2 --delimiter tab
check "a byte-order mark later" 1 "RH,T$NL${BOM}65,18$NL" "RH,T,Dew point$NL${BOM}65,18,$NL" \
    "vantrel: -:2: $RH: '${BOM}65'$NL"

# No line end after the last record, or after the header; no input at all; a header and
# blank lines alone.
check "no last line end" 0 "RH,T$NL""65,18" "RH,T,Dew point$NL""65,18,11.32" ''
check "no last line end, quoted" 0 "RH,T$NL""65,\"18\"" "RH,T,Dew point$NL""65,\"18\",11.32" ''
check "a header alone, no line end" 0 "RH,T" "RH,T,Dew point" ''
check "a header alone" 0 "RH,T$CR$NL" "RH,T,Dew point$CR$NL" ''
check "no input" 0 '' '' ''
check "a header and blank lines" 0 "RH,T$NL$NL$CR$NL" "RH,T,Dew point$NL$NL$CR$NL" ''
check "lines of blanks" 0 "RH,T$NL   $NL ${TAB} $CR$NL""65,18$NL" "RH,T,Dew point$NL   $NL ${TAB} $CR$NL""65,18,11.32$NL" ''
check "tabs delimit: a line of them is of empty cells" 0 "RH${TAB}T$NL${TAB}$NL" "RH${TAB}T${TAB}Dew point$NL${TAB}${TAB}$NL" ''

# --- Empty cells and bad records ---------------------------------------------------------

# A cell empty or of blanks, quoted or not: an empty dew point, no word, status 0; a blank
# line stays as it is; a record short of other fields than the two is whole.
check "empty and blank cells" 0 \
    "RH,T,Note$NL,18,a$NL""65,,b$NL,$NL\"\",\"\"$NL\" \",18$NL""65,\"  \"$NL""  ,  $NL$NL$CR$NL""65,18$NL" \
    "RH,T,Note,Dew point$NL,18,a,$NL""65,,b,$NL,,$NL\"\",\"\",$NL\" \",18,$NL""65,\"  \",$NL""  ,  ,$NL$NL$CR$NL""65,18,11.32$NL" ''
# Each check failing, then both (the temperature's message alone, as the window checks
# it), then too few fields.
TABLE="RH,T$NL""19.99,18$NL""100.01,18$NL""abc,18$NL""65,50.01$NL""65,-0.01$NL""65,1e400$NL"
TABLE+="abc,xyz$NL""19,51$NL""65$NL\"65\"$NL""65,18$NL"
DONE="RH,T,Dew point$NL""19.99,18,$NL""100.01,18,$NL""abc,18,$NL""65,50.01,$NL""65,-0.01,$NL"
DONE+="65,1e400,$NL""abc,xyz,$NL""19,51,$NL""65,$NL\"65\",$NL""65,18,11.32$NL"
check "failing checks" 1 "$TABLE" "$DONE" "vantrel: -:2: $RH: '19.99'
vantrel: -:3: $RH: '100.01'
vantrel: -:4: $RH: 'abc'
vantrel: -:5: $T: '50.01'
vantrel: -:6: $T: '-0.01'
vantrel: -:7: $T: '1e400'
vantrel: -:8: $T: 'xyz'
vantrel: -:9: $T: '51'
vantrel: -:10: too few fields to reach both columns
vantrel: -:11: too few fields to reach both columns
"
check "too few fields, the temperature first" 1 "T,Time,RH$NL""18,06:00$NL""18$NL""18,06:00,65$NL" \
    "T,Time,RH,Dew point$NL""18,06:00,$NL""18,$NL""18,06:00,65,11.32$NL" \
    "vantrel: -:2: too few fields to reach both columns
vantrel: -:3: too few fields to reach both columns
"
check "short of another field" 0 "RH,T,Note$NL""65,18$NL" "RH,T,Note,Dew point$NL""65,18,11.32$NL" ''
# A quote not closed at the input's end: the record is what is left, written back.
check "a quote not closed" 1 "RH,T,Note$NL""65,18,ok$NL""65,18,\"open${NL}still$NL" \
    "RH,T,Note,Dew point$NL""65,18,ok,11.32$NL""65,18,\"open${NL}still$NL," \
    "vantrel: -:3: a quoted field is not closed at the end of the input$NL"
check "a quote not closed in a cell read" 1 "RH,T$NL""65,\"18" "RH,T,Dew point$NL""65,\"18," \
    "vantrel: -:2: a quoted field is not closed at the end of the input$NL"
# Control bytes: in a cell read, a bad record; in another, bytes like others.
check "control bytes" 1 \
    "RH,T,Note$NL""6"$'\x01'"5,18,a$NL""65,1"$'\x7f'"8,b$NL""65,18,c"$'\x01\x1b\x7f'"d$NL""65,\"18"$'\x1b'"\",e$NL" \
    "RH,T,Note,Dew point$NL""6"$'\x01'"5,18,a,$NL""65,1"$'\x7f'"8,b,$NL""65,18,c"$'\x01\x1b\x7f'"d,11.32$NL""65,\"18"$'\x1b'"\",e,$NL" \
    "vantrel: -:2: not text: a cell holds a control character
vantrel: -:3: not text: a cell holds a control character
vantrel: -:5: not text: a cell holds a control character
"
# The longest cell read: 4,096 bytes are taken, 4,097 are too many.
longest="65$(printf '%4094s' '')"
check "a cell of 4096 bytes" 0 "RH,T$NL$longest,18$NL" "RH,T,Dew point$NL$longest,18,11.32$NL" ''
check "a cell of 4097 bytes" 1 "RH,T$NL$longest ,18$NL" "RH,T,Dew point$NL$longest ,18,$NL" \
    "vantrel: -:2: a cell is longer than 4096 bytes$NL"

# --- Records of megabytes ----------------------------------------------------------------

# A field of 5 MB in another column, quoted with line breaks, delimiters and quotes inside:
# written back whole, the line after it counted; in a column read, too long.
big=$(head -c 5000000 /dev/zero | tr '\0' x)
field="\"$big,;${NL}\"\"$big$CR$NL\""
check "a field of 10 MB" 1 "RH,Note,T$CR${NL}65,$field,18$CR${NL}65,$big,18$CR${NL}65,,x$CR$NL" \
    "RH,Note,T,Dew point$CR${NL}65,$field,18,11.32$CR${NL}65,$big,18,11.32$CR${NL}65,,x,$CR$NL" \
    "vantrel: -:6: $T: 'x'$NL"
check "a cell of 5 MB" 1 "RH,T$NL$big,18$NL""65,18$NL" "RH,T,Dew point$NL$big,18,$NL""65,18,11.32$NL" \
    "vantrel: -:2: a cell is longer than 4096 bytes$NL"
unset big field
# A record of 100 MB, with 60 MB of address space: it is never held whole. (Not under an
# emulator or the sanitizers, whose own address space is far larger.)
if [ -z "${VANTREL_EMULATOR:-}${VANTREL_SANITIZED:-}" ]; then
    table() { # table <the dew point column's header> <the first dew point> <the second>
        printf 'RH,Note,T%s\n65,"' "$1"
        head -c 100000000 /dev/zero | tr '\0' 7
        printf '\n",18%s\n65,a,x%s\n' "$2" "$3"
    }
    STATUS=0
    table '' '' '' | (ulimit -v 60000 && exec "$VANTREL" --csv) >"$WORK/out" 2>"$WORK/err" || STATUS=$?
    [[ $STATUS == 1 && $(cat "$WORK/err") == "vantrel: -:4: $T: 'x'" ]] ||
        note_failure "a record of 100 MB: status $STATUS, '$(head -c 200 "$WORK/err")'"
    cmp -s "$WORK/out" <(table ',Dew point' ,11.32 ,) ||
        note_failure "a record of 100 MB: not written back whole"
    rm -f "$WORK/out"
fi
# Records longer than the program's reads (of 1 MiB, Csv.cpp's BufferBytes, from a file),
# their CR LF falling across two of them, or just before or after: each is the record's
# line end still, no byte of the temperature's cell.
long_table() { # long_table <length> <the new column's header> <the first dew point> <the second>
    printf 'RH,Note,T%s\r\n65,' "$2"
    head -c $(($1 - 6)) /dev/zero | tr '\0' x
    printf ',18%s\r\n70,,20%s\r\n' "$3" "$4"
}
: >"$WORK/nothing"
for length in 1048574 1048575 1048576 2097151; do
    long_table "$length" '' '' '' >"$WORK/input"
    long_table "$length" ',Dew point' ,11.32 ,14.36 >"$WORK/wanted"
    run "$WORK/input" --csv
    expect_files "a record of $length bytes and CR LF" 0 "$WORK/wanted" "$WORK/nothing"
done
# The header longer than the buffer: nothing written.
check "a header of 2 MB" 2 "RH,T,$(head -c 2000000 /dev/zero | tr '\0' x)$NL""65,18$NL" '' \
    "vantrel: -: the header is longer than 1048576 bytes$NL"

# --- A pipe that gives the table in pieces -----------------------------------------------

# A header, with a quoted line break after a semicolon, and a record that come in two
# reads each: each is read to its end. The writer's pauses only split the input; the
# result must be the same however the reads fall.
STATUS=0
{ printf 'a;"b\nc'; sleep 1; printf '";RH;T\n1;2;65;"1\n'; sleep 1; printf '8"\n'; } |
    "${RUN_VANTREL[@]}" --csv >"$WORK/out" 2>"$WORK/err" || STATUS=$?
expect_bytes "a table in pieces" 1 "a;\"b${NL}c\";RH;T;Dew point$NL""1;2;65;\"1${NL}8\";$NL" \
    "vantrel: -:3: $T: '1\\n8'$NL"

# --- --no-header -------------------------------------------------------------------------

check "--no-header" 0 "65,18$NL""70,20$NL" "65,18,11.32$NL""70,20,14.36$NL" '' --no-header --rh 1 --t 2
check "--no-header, the temperature first" 0 "18,x,65$NL" "18,x,65,11.32$NL" '' \
    --no-header --t 1 --rh 3
check "--no-header with ;" 0 "65;18$NL" "65;18;11.32$NL" '' --no-header --rh 1 --t 2 --delimiter ';'
check "--no-header, the comma unless told" 1 "65;18$NL" "65;18,$NL" \
    "vantrel: -:1: too few fields to reach both columns$NL" --no-header --rh 1 --t 2
check "--no-header, the first record a record" 1 "RH,T$NL""65,18$NL" "RH,T,$NL""65,18,11.32$NL" \
    "vantrel: -:1: $T: 'T'$NL" --no-header --rh 1 --t 2 --column-name x
check "--no-header, one column for both" 2 "65,18$NL" '' \
    "vantrel: -: the relative humidity and the temperature would be read from one column, field 2$NL" \
    --no-header --rh 2 --t 2
check "--no-header, numbers with leading zeros" 0 "x,65,18$NL" "x,65,18,11.32$NL" '' \
    --no-header --rh 0000000002 --t 03
check "--rh with leading zeros" 0 "a,RH,T$NL""1,65,18$NL" "a,RH,T,Dew point$NL""1,65,18,11.32$NL" '' \
    --rh 0002
check "a field number no table has" 2 "65,18$NL" '' \
    "vantrel: option '--rh': no table has field 12345678901$NL$USAGE" --no-header --rh 12345678901 --t 2
check "--no-header with a name" 2 "65,18$NL" '' \
    "vantrel: with --no-header, --rh and --t must both be field numbers$NL$USAGE" --no-header --rh RH --t 2
check "--no-header without --t" 2 "65,18$NL" '' \
    "vantrel: with --no-header, --rh and --t must both be field numbers$NL$USAGE" --no-header --rh 1

# --- The decimal mark and the column's name ----------------------------------------------

# The decimal comma in a comma table: the cells are quoted, and so is the dew point; so is
# a name that holds the delimiter. A point is then no decimal mark.
check "the decimal comma in a comma table" 1 \
    "Time,RH,\"T, °C\"$NL\"06:00\",\"65\",\"18,5\"$NL""07:00,\"65,5\",18$NL""08:00,65.5,18$NL" \
    "Time,RH,\"T, °C\",\"Dew point, °C\"$NL\"06:00\",\"65\",\"18,5\",\"11,79\"$NL""07:00,\"65,5\",18,\"11,43\"$NL""08:00,65.5,18,$NL" \
    "vantrel: -:4: $RH: '65.5'$NL" --decimal-mark , --column-name 'Dew point, °C'
check "the decimal comma in a ; table" 0 "RH;T$NL""65;18,5$NL" "RH;T;Dew point$NL""65;18,5;11,79$NL" '' \
    --decimal-mark=,
check "the decimal comma in a tab table, a name with ;" 0 "RH${TAB}T$NL""65${TAB}18,5$NL" \
    "RH${TAB}T${TAB}Dew point; °C$NL""65${TAB}18,5${TAB}11,79$NL" '' --decimal-mark , --column-name 'Dew point; °C'
LC_ALL=de_DE.UTF-8 check "the comma locale" 0 "RH,T$NL""65,\"18,5\"$NL" \
    "RH,T,Dew point$NL""65,\"18,5\",\"11,79\"$NL" ''
LC_ALL=de_DE.UTF-8 check "the point given in the comma locale" 0 "RH,T$NL""65,18.5$NL" \
    "RH,T,Dew point$NL""65,18.5,11.79$NL" '' --decimal-mark .
# The column's name: quoted, its quotes doubled, where a reader needs it; empty; the last
# given.
check "a name with quotes" 0 "RH;T$NL""65;18$NL" "RH;T;\"Dew \"\"pt\"\"\"$NL""65;18;11.32$NL" '' \
    --column-name 'Dew "pt"'
check "a name with a line break" 0 "RH,T$CR${NL}65,18$CR$NL" "RH,T,\"Dew${NL}point\"$CR${NL}65,18,11.32$CR$NL" '' \
    --column-name "Dew${NL}point"
check "a name with a comma in a ; table" 0 "RH;T$NL" "RH;T;Td, °C$NL" '' --column-name 'Td, °C'
check "an empty name" 0 "RH,T$NL""65,18$NL" "RH,T,$NL""65,18,11.32$NL" '' --column-name=
check "the name given twice" 0 "RH,T$NL" "RH,T,Td$NL" '' --column-name x --column-name Td

# --- Wrong command lines, inputs and outputs ---------------------------------------------

usage_error() { # usage_error <problem> <argument>...
    local problem=$1
    shift
    run /dev/null "$@"
    expect_bytes "vantrel $*" 2 '' "vantrel: $problem$NL$USAGE"
}
usage_error "--rh, --t, --delimiter, --column-name and --no-header go with --csv" --rh 1 65 18
usage_error "--rh, --t, --delimiter, --column-name and --no-header go with --csv" --batch --t 2
usage_error "--rh, --t, --delimiter, --column-name and --no-header go with --csv" --no-header 65 18
usage_error "--batch and --csv are two forms: give one of them" --csv --batch
usage_error "option '--delimiter' takes ',', ';', 'tab' or '|', not 'x'" --csv --delimiter x
usage_error "option '--delimiter' takes ',', ';', 'tab' or '|', not ''" --csv --delimiter=
usage_error "option '--delimiter' takes ',', ';', 'tab' or '|', not ',;'" --csv --delimiter ',;'
usage_error "--csv reads one file at most" --csv a.csv b.csv
usage_error "option '--rh' needs a value" --csv --rh
usage_error "option '--column-name' needs a value" --csv --column-name
usage_error "the fields are numbered from 1" --csv --t 0
usage_error "unknown option '--header'" --csv --header

# A file: its name in the messages.
printf 'RH,T\n65,18\n65,x\n' >"$WORK/t.csv"
run /dev/null --csv "$WORK/t.csv"
expect_bytes "a file" 1 "RH,T,Dew point$NL""65,18,11.32$NL""65,x,$NL" "vantrel: $WORK/t.csv:3: $T: 'x'$NL"
printf 'a,b\n' >"$WORK/t.csv"
run /dev/null --csv "$WORK/t.csv"
expect_bytes "a file without the columns" 2 '' \
    "vantrel: $WORK/t.csv: no column of the header is the relative humidity: 'a', 'b'; name it with --rh$NL"
# An input that cannot be read, or is not there.
run /dev/null --csv "$WORK"
expect_bytes "a folder" 2 '' "vantrel: $WORK: Is a directory$NL"
run "$WORK" --csv
expect_bytes "a folder as standard input" 2 '' "vantrel: standard input: Is a directory$NL"
run /dev/null --csv "$WORK/missing"
expect_bytes "no such file" 2 '' "vantrel: $WORK/missing: No such file or directory$NL"
# A full disk: an error, whether the header or a record meets it.
for input in "RH,T$NL""65,18$NL" "RH,T$NL"; do
    printf '%s' "$input" >"$WORK/input"
    STATUS=0
    "${RUN_VANTREL[@]}" --csv <"$WORK/input" >/dev/full 2>"$WORK/err" || STATUS=$?
    printf 'vantrel: write error: No space left on device\n' >"$WORK/wanted_err"
    if [[ $STATUS != 2 ]] || ! cmp -s "$WORK/err" "$WORK/wanted_err"; then
        note_failure "a full disk: status $STATUS, '$(cat "$WORK/err")'"
    fi
done
finish "--csv as expected"
