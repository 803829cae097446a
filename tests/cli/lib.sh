# shellcheck shell=bash
# What the command-line tests share: running the built program (under the emulator that
# VANTREL_EMULATOR names, a CMake list, for a program of another processor) and
# comparing what it wrote. Sourced by each test, whose first argument is the program.
set -euo pipefail

VANTREL=$1
IFS=';' read -r -a RUN_VANTREL <<<"${VANTREL_EMULATOR:-}"
RUN_VANTREL+=("$VANTREL")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

# The whole program's locale is the C one unless a case names another.
export LC_ALL=C
unset LANG LC_NUMERIC

note_failure() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Changes of the environment for the runs, as env(1) takes them (-u NAME, NAME=value).
RUN_ENVIRONMENT=()

# run <stdin file> <argument>...: runs the program; sets OUT, ERR and STATUS.
run() {
    local input=$1
    shift
    STATUS=0
    env "${RUN_ENVIRONMENT[@]}" "${RUN_VANTREL[@]}" "$@" <"$input" >"$WORK/out" 2>"$WORK/err" ||
        STATUS=$?
    OUT=$(cat "$WORK/out")
    ERR=$(cat "$WORK/err")
}

# expect <what> <status> <stdout> <stderr>: compares the last run with what is wanted.
expect() {
    local what=$1 status=$2 out=$3 err=$4
    [ "$STATUS" = "$status" ] || note_failure "$what: status $STATUS, not $status"
    [ "$OUT" = "$out" ] || note_failure "$what: standard output '$OUT', not '$out'"
    [ "$ERR" = "$err" ] || note_failure "$what: standard error '$ERR', not '$err'"
}

# What differs between a file that was written and one that was wanted: cmp's word and
# the start of each, escaped.
difference() {
    local written=$1 wanted=$2
    printf '%s; written %q, not %q' "$(cmp "$written" "$wanted" 2>&1 | head -n 1)" \
        "$(head -c 300 "$written")" "$(head -c 300 "$wanted")"
}

# expect_files <what> <status> <stdout file> <stderr file>: compares the last run's
# streams with the files, byte for byte, and its status.
expect_files() {
    local what=$1 status=$2 out=$3 err=$4
    [ "$STATUS" = "$status" ] || note_failure "$what: status $STATUS, not $status"
    cmp -s "$WORK/out" "$out" ||
        note_failure "$what: standard output: $(difference "$WORK/out" "$out")"
    cmp -s "$WORK/err" "$err" ||
        note_failure "$what: standard error: $(difference "$WORK/err" "$err")"
}

# expect_bytes <what> <status> <stdout> <stderr>: the same with the bytes wanted given,
# exactly: the line ends that $(...) and expect drop are compared too.
expect_bytes() {
    printf '%s' "$3" >"$WORK/wanted_out"
    printf '%s' "$4" >"$WORK/wanted_err"
    expect_files "$1" "$2" "$WORK/wanted_out" "$WORK/wanted_err"
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s)" >&2
        exit 1
    fi
    echo "${1:-all as expected}"
}
