#!/usr/bin/env bash
# One calculation from the command line, a case a line: the arguments, the locale, and
# what the program must answer on each stream with which status.
#   arguments.sh <vantrel> <usage>
# where <usage> is the file of the usage the build made with the help (its forms, a line
# each), which a wrong command line must be answered with.
# shellcheck source=tests/cli/lib.sh
source "$(dirname "$0")/lib.sh"

RH='vantrel: This is not a valid RH value. Inputs must be numbers in the range 20-100'
T='vantrel: This is not a valid Temperature. Inputs must be numbers in the range 0-50'
FORMS=$(cat "$2")
[ -n "$FORMS" ] || { echo "FAIL: no usage in $2" >&2; exit 1; }
USAGE="$FORMS
Try 'vantrel --help' for more information."
NL=$'\n'

# check <locale> <status> <stdout> <stderr> <argument>...
check() {
    local locale=$1 status=$2 out=$3 err=$4
    shift 4
    LC_ALL=$locale run /dev/null "$@"
    expect "vantrel $* (LC_ALL=$locale)" "$status" "$out" "$err"
}

# check_with <assignments> <status> <stdout> <stderr> <argument>...: the same with the
# locale variables of the assignments ("LC_NUMERIC=C LANG=xx"), the others unset.
check_with() {
    local assignments=$1 status=$2 out=$3 err=$4
    shift 4
    read -r -a RUN_ENVIRONMENT <<<"-u LC_ALL -u LC_NUMERIC -u LANG $assignments"
    run /dev/null "$@"
    RUN_ENVIRONMENT=()
    expect "vantrel $* ($assignments)" "$status" "$out" "$err"
}

# The values as the window's fields read them, and its two decimals.
check C 0 11.32 '' 65 18
check C 0 11.79 '' 65 18.5
check C 0 11.79 '' ' 65 ' '18.5 '
check C 0 -5.80 '' 65 -0
check C 0 -5.80 '' 65 0
check C 0 50.00 '' 100 50
check C 0 -20.35 '' 20 0
check C 0 11.79 '' 6.5e1 1.85E1
check C 0 11.79 '' -- 65 18.5
# Each failing check, the temperature's message before the humidity's as the window
# checks them, and nothing on standard output.
check C 1 '' "$T: '-20'" 65 -20
check C 1 '' "$T: '-2x'" 65 -2x
check C 1 '' "$T: '50.01'" 65 50.01
check C 1 '' "$T: ''" 65 ''
check C 1 '' "$RH: '19.99'" 19.99 18
check C 1 '' "$RH: '1e3'" 1e3 18
check C 1 '' "$RH: '65,0'" 65,0 18
check C 1 '' "$RH: '-'" - 18
check C 1 '' "$T: '1e400'$NL$RH: 'abc'" abc 1e400
check C 1 '' "$T: '-20'$NL$RH: '-65'" -- -65 -20
check C 1 '' "$T: '-.5'" 65 -.5
# The decimal mark of the user's numeric locale, both ways.
check de_DE.UTF-8 0 11,79 '' 65 18,5
check de_DE.UTF-8 1 '' "$T: '18.5'" 65 18.5
check de_DE.UTF-8 0 -5,80 '' 65 -0,0
# A value is shown as it was given, quoted as GNU tools quote one: an apostrophe and a
# backslash escaped, control bytes in C's escapes or octal, other bytes as they are.
check C 1 '' "$T: '18\\'5'" 65 "18'5"
check C 1 '' "$T: '1\\\\8'" 65 '1\8'
check C 1 '' "$T: '18\\n5\\t\\r\\033\\177'" 65 $'18\n5\t\r\033\177'
check C 1 '' "$RH: '65 °C'" '65 °C' 18
# --decimal-mark, both ways, whatever the locale; given twice, the last counts.
check C 0 11,79 '' --decimal-mark , 65 18,5
check C 0 11,79 '' --decimal-mark=, 65 18,5
check C 1 '' "$T: '18.5'" --decimal-mark , 65 18.5
check de_DE.UTF-8 0 11.79 '' --decimal-mark . 65 18.5
check de_DE.UTF-8 1 '' "$T: '18,5'" 65 18,5 --decimal-mark .
check C 0 11.79 '' --decimal-mark , --decimal-mark . 65 18.5
check C 0 11.79 '' --decimal-mark . -- 65 18.5
# A locale that the environment names but that cannot be loaded is said once, naming it
# and its variable, and the mark used instead; the result and the status are as before.
# Not when --decimal-mark is given, not for the C locale, nor for --help and --version.
LOST="cannot load the locale 'xx_YY.UTF-8' named by"
USED="reading and writing numbers with '.'"
check_with 'LC_ALL=xx_YY.UTF-8' 0 11.79 "vantrel: $LOST LC_ALL: $USED" 65 18.5
check_with 'LC_NUMERIC=xx_YY.UTF-8' 0 11.79 "vantrel: $LOST LC_NUMERIC: $USED" 65 18.5
check_with 'LANG=xx_YY.UTF-8' 1 '' "vantrel: $LOST LANG: $USED$NL$T: '18,5'" 65 18,5
check_with 'LC_ALL=xx_YY.UTF-8 LANG=de_DE.UTF-8' 0 11.79 "vantrel: $LOST LC_ALL: $USED" 65 18.5
check_with 'LC_NUMERIC=C LANG=xx_YY.UTF-8' 0 11.79 '' 65 18.5
check_with 'LC_ALL=xx_YY.UTF-8' 0 11,79 '' --decimal-mark , 65 18,5
check_with 'LC_ALL=C' 0 11.79 '' 65 18.5
check_with 'LC_ALL=POSIX' 0 11.79 '' 65 18.5
check_with '' 0 11.79 '' 65 18.5
for option in --help --version; do
    check_with 'LC_ALL=xx_YY.UTF-8' 0 "$("${RUN_VANTREL[@]}" "$option")" '' "$option"
done
# A wrong command line: the usage on standard error, status 2.
check C 2 '' "vantrel: two values are needed: RH and T$NL$USAGE" 65
check C 2 '' "vantrel: too many values: only RH and T are read$NL$USAGE" 65 18 5
check C 2 '' "vantrel: unknown option '-x'$NL$USAGE" -x 65 18
check C 2 '' "vantrel: unknown option '--bogus'$NL$USAGE" 65 18 --bogus
check C 2 '' "vantrel: '-display' is an option of the window: it goes without RH and T, with its value if it takes one$NL$USAGE" \
    -display :0 65 18
check C 2 '' "vantrel: --batch reads one file at most$NL$USAGE" --batch a b
# --decimal-mark needs its mark, one of the two, and values to read: alone it is no
# option of the window.
check C 2 '' "vantrel: option '--decimal-mark' needs a mark: '.' or ','$NL$USAGE" 65 18 --decimal-mark
check C 2 '' "vantrel: option '--decimal-mark' takes '.' or ',', not ';'$NL$USAGE" --decimal-mark ';' 65 18
check C 2 '' "vantrel: option '--decimal-mark' takes '.' or ',', not ''$NL$USAGE" --decimal-mark= 65 18
check C 2 '' "vantrel: option '--decimal-mark' takes '.' or ',', not ',,'$NL$USAGE" --decimal-mark ,, 65 18
check C 2 '' "vantrel: --decimal-mark goes with RH and T, with --batch or with --csv$NL$USAGE" --decimal-mark ,
check C 2 '' "vantrel: --decimal-mark goes with RH and T, with --batch or with --csv$NL$USAGE" --decimal-mark=. --
check C 2 '' "vantrel: unknown option '-decimal-mark'$NL$USAGE" -decimal-mark , 65 18
# An option begins with "--", or with "-" and a letter (a to z, A to Z), as the help says;
# whatever else follows a "-" makes a value.
check C 1 '' "$T: '-,5'" 65 -,5
check C 1 '' "$T: '-+5'" 65 -+5
check C 1 '' "$T: '-_'" 65 -_
check C 1 '' "$T: '-é'" 65 -é
check C 2 '' "vantrel: unknown option '--5'$NL$USAGE" 65 --5
check C 2 '' "vantrel: unknown option '-Z'$NL$USAGE" 65 -Z
# --help and --version as GNU programs have them: on standard output, status 0, whatever
# else is given; the help begins with the usage.
for arguments in --help '65 18 --help' '--bogus --help'; do
    # shellcheck disable=SC2086 # the words of the case are the arguments
    run /dev/null $arguments
    [[ $STATUS == 0 && -z $ERR && $OUT == "Usage: vantrel "* &&
        $OUT == "$FORMS$NL"* && $OUT == *"--batch"* ]] ||
        note_failure "vantrel $arguments: not the help"
done
run /dev/null --version
[[ $STATUS == 0 && -z $ERR && $OUT =~ ^vantrel\ \(Vantrel\)\ [0-9]+[.][0-9]+"$NL"Copyright ]] ||
    note_failure "--version: '$OUT' '$ERR' $STATUS"

# Without a display the command line works all the same, and the program needs no
# library of the toolkit or of a window system to start.
RUN_ENVIRONMENT=(-u DISPLAY -u WAYLAND_DISPLAY)
run /dev/null 65 18
RUN_ENVIRONMENT=()
expect "no display" 0 11.32 ''
needed=$(readelf -d "$VANTREL" | grep NEEDED || true)
if grep -Eiq 'qt|xcb|x11|wayland|jpeg' <<<"$needed"; then
    note_failure "the program loads the toolkit: $needed"
fi
finish "the command line's cases as expected"
