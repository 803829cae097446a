#!/usr/bin/env bash
# Random keys, clicks, drags, typed numbers and menu choices (tests/e2e/monkey.cpp) on the
# running program; then it must still work, have shown no error, and end with code 0.
#
#   monkey.sh <vantrel> <close_window> <monkey> [events] [seed] [seconds]
#
# The suite runs 2,000 events with seed 1; the long run is, from the build folder:
#   ../tests/with-xvfb.sh ../tests/e2e/monkey.sh ./bin/vantrel tests/e2e/close_window \
#       tests/e2e/monkey 20000 7 3600
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
MONKEY=$3
EVENTS=${4:-2000}
SEED=${5:-1}
SECONDS_ALLOWED=${6:-600}

errors=$(mktemp)
PROGRAM=
# A program that stopped answering is not left behind when the run fails.
trap 'rm -f "$errors" "$errors.report"; [ -z "$PROGRAM" ] || kill -KILL "$PROGRAM" 2>/dev/null || true' EXIT
start_vantrel 2>"$errors"

"$MONKEY" "$MAIN" "$SEED" "$EVENTS" "$SECONDS_ALLOWED" | tee /dev/stderr >"$errors.report" ||
    fail "the monkey's run failed (seed $SEED)"
kill -0 "$PROGRAM" 2>/dev/null || fail "the program is gone"
boxes=$(sed -n 's/.*(boxes \([0-9]*\),.*/\1/p' "$errors.report")
[ "${boxes:-0}" -gt 0 ] || fail "no box ever opened: the run did not reach the checks"

# Names them, for a failure's message.
open_windows() {
    local id
    for id in $(xdotool search --onlyvisible --classname vantrel 2>/dev/null); do
        printf "'%s' %s; " "$(xdotool getwindowname "$id")" "$(geometry_of "$id")"
    done
}
[ "$(program_windows)" -eq 1 ] || fail "windows open after the monkey: $(open_windows)"

# Still works: whatever the fields hold, each gets a valid value on the way round the tab
# order (Edit2, Edit4, the button, Edit3), then the typical event gives its result.
press Escape
for round in 1 2 3 4; do
    press ctrl+a
    type_text 30
    press Tab
    if [ "$(program_windows)" -ne 1 ]; then
        windows=$(open_windows)
        press Return
        fail "a window opened for a valid value in round $round: $windows; the field" \
            "then holds '$(copy_selection all)'"
    fi
done
click_at 124 31 # the humidity field
press ctrl+a
type_text 65
press Tab
press ctrl+a
type_text 18
press Return
[ "$(program_windows)" -eq 1 ] || fail "a window opened for the typical event: $(open_windows)"
result=$(result_text)
[ "$result" = "11.32" ] || fail "result '$result' after the monkey"

close_and_expect_exit_zero
if grep -q 'Vantrel: error:' "$errors"; then
    grep 'Vantrel: error:' "$errors" >&2
    fail "an error escaped a handler"
fi
echo "monkey: $EVENTS events (seed $SEED), then 11.32, no error, exit code 0"
