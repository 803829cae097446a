#!/usr/bin/env bash
# --batch: a small file of good, bad, blank and over-long lines through the program, both
# streams and the status checked; files and standard input, each named in the messages;
# the comma locale, --decimal-mark and a locale that cannot be loaded; a full disk and a
# reader that goes away; a line far longer than memory allows.
#   batch.sh <vantrel>
# shellcheck source=tests/cli/lib.sh
source "$(dirname "$0")/lib.sh"

RH='This is not a valid RH value. Inputs must be numbers in the range 20-100'
T='This is not a valid Temperature. Inputs must be numbers in the range 0-50'
long=$(printf '%05000d' 1)

# The input, a line each, and what each line must give: the output line, and the
# standard error line if any.
{
    printf '65 18\n'              # 1: blanks
    printf '65\t\t18.5\n'          # 2: tabs
    printf '  65 ;  18.5  \n'      # 3: a semicolon, blanks around
    printf '65,18.5\n'             # 4: a comma where it is not the decimal mark
    printf '65 18.5\r\n'           # 5: a Windows line end
    printf '\n'                    # 6: blank
    printf ' \t \n'                # 7: blanks only
    printf '65 18 5\n'             # 8: three values
    printf '65\n'                  # 9: one value
    printf '65;\n'                 # 10: an empty value
    printf '19 18\n'               # 11: RH out of range
    printf '65 51\n'               # 12: T out of range
    printf 'abc xyz\n'             # 13: both: the temperature's message alone
    printf '65 1%s\n' "$long"      # 14: over-long
    printf '65 1\0008\n'           # 15: binary junk
    printf '6\r5 18\n'             # 16: a carriage return inside
    printf '65;18;5\n'             # 17: two semicolons
    printf '%s 18\n' "$long"       # 18: 5,001 digits: the window would take it
    printf '100 50'                # 19: the last line, without a line break
} >"$WORK/input"
expected_out=$'11.32\n11.79\n11.79\n11.79\n11.79\n\n\n\n\n\n\n\n\n\n\n\n\n\n50.00'
# The messages of the bad lines of the input read as NAME: the check's value, quoted.
expected_err() {
    echo "vantrel: $1:8: expected RH and T
vantrel: $1:9: expected RH and T
vantrel: $1:10: expected RH and T
vantrel: $1:11: $RH: '19'
vantrel: $1:12: $T: '51'
vantrel: $1:13: $T: 'xyz'
vantrel: $1:14: longer than 4096 bytes
vantrel: $1:15: not text: it holds a control character
vantrel: $1:16: not text: it holds a control character
vantrel: $1:17: expected RH and T
vantrel: $1:18: longer than 4096 bytes"
}

run "$WORK/input" --batch
expect "standard input" 1 "$expected_out" "$(expected_err -)"
run /dev/null --batch "$WORK/input"
expect "a file" 1 "$expected_out" "$(expected_err "$WORK/input")"
run "$WORK/input" --batch -
expect "standard input as -" 1 "$expected_out" "$(expected_err -)"
cp "$WORK/input" "$WORK/-input:2"
cd "$WORK"
run /dev/null --batch -- "-input:2"
cd - >/dev/null
expect "a file named like an option, with a colon" 1 "$expected_out" "$(expected_err "-input:2")"
[ "$(wc -l <"$WORK/out")" = 19 ] || note_failure "not a line of output for each line of input"

head -n 7 "$WORK/input" >"$WORK/good"
run "$WORK/good" --batch
expect "good and blank lines" 0 $'11.32\n11.79\n11.79\n11.79\n11.79' ''
run /dev/null --batch
expect "no input" 0 '' ''
run /dev/null --batch "$WORK/missing"
expect "no such file" 2 '' "vantrel: $WORK/missing: No such file or directory"
run /dev/null --batch "$WORK"
expect "a folder" 2 '' "vantrel: $WORK: Is a directory"

# The comma as the decimal mark: it is part of the values, and semicolons separate.
printf '65,5 18,5\n65,5;18,5\n65,5,18\n65.5 18\n' >"$WORK/comma"
comma_err="vantrel: -:3: expected RH and T
vantrel: -:4: $RH: '65.5'"
LC_ALL=de_DE.UTF-8 run "$WORK/comma" --batch
expect "the comma locale" 1 $'11,91\n11,91' "$comma_err"
[ "$(wc -l <"$WORK/out")" = 4 ] || note_failure "the comma locale: not a line of output each"
# The same with the comma given, whatever the locale, and the point given in the comma's.
run "$WORK/comma" --batch --decimal-mark ,
expect "the comma given" 1 $'11,91\n11,91' "$comma_err"
LC_ALL=de_DE.UTF-8 run "$WORK/good" --batch --decimal-mark=.
expect "the point given" 0 $'11.32\n11.79\n11.79\n11.79\n11.79' ''
# A locale that cannot be loaded: said once, before the batch's own messages.
LC_ALL=xx_YY.UTF-8 run "$WORK/comma" --batch
expect "a locale that cannot be loaded" 1 $'\n\n\n11.43' "vantrel: cannot load the locale 'xx_YY.UTF-8' named by LC_ALL: reading and writing numbers with '.'
vantrel: -:1: expected RH and T
vantrel: -:2: expected RH and T
vantrel: -:3: expected RH and T"

# Nothing lost quietly: a full disk is an error; a reader that goes away ends the program
# as it ends standard tools, with SIGPIPE, or with status 2 and no word where the signal
# is ignored.
for arguments in '--batch' '65 18'; do
    STATUS=0
    # shellcheck disable=SC2086 # the words of the case are the arguments
    "${RUN_VANTREL[@]}" $arguments <"$WORK/good" >/dev/full 2>"$WORK/err" || STATUS=$?
    [[ $STATUS == 2 && $(cat "$WORK/err") == "vantrel: write error: No space left on device" ]] ||
        note_failure "vantrel $arguments >/dev/full: status $STATUS, '$(cat "$WORK/err")'"
done
for _ in $(seq 20000); do echo '65 18'; done >"$WORK/many"
first=$("${RUN_VANTREL[@]}" --batch <"$WORK/many" 2>"$WORK/err" | head -n 1; echo "${PIPESTATUS[0]}")
[[ $first == $'11.32\n141' && ! -s $WORK/err ]] ||
    note_failure "a closed pipe: '$first', '$(cat "$WORK/err")'"
first=$(trap '' PIPE; "${RUN_VANTREL[@]}" --batch <"$WORK/many" 2>"$WORK/err" | head -n 1; echo "${PIPESTATUS[0]}")
[[ $first == $'11.32\n2' && ! -s $WORK/err ]] ||
    note_failure "a closed pipe, SIGPIPE ignored: '$first', '$(cat "$WORK/err")'"

# A line of 100 MB, with 60 MB of address space: its bytes beyond the longest line are
# never held. (Not under an emulator or the sanitizers, whose own address space is far
# larger; the sanitizers' build checks every access of the same run instead.)
if [ -z "${VANTREL_EMULATOR:-}${VANTREL_SANITIZED:-}" ]; then
    STATUS=0
    { printf '65 18\n'; head -c 100000000 /dev/zero | tr '\0' 7; printf '\n65 18\n'; } |
        (ulimit -v 60000 && exec "$VANTREL" --batch) >"$WORK/out" 2>"$WORK/err" || STATUS=$?
    [[ $STATUS == 1 && $(cat "$WORK/out") == $'11.32\n\n11.32' &&
        $(cat "$WORK/err") == "vantrel: -:2: longer than 4096 bytes" ]] ||
        note_failure "a line of 100 MB: status $STATUS, '$(head -c 200 "$WORK/err")'"
fi
finish "--batch as expected"
