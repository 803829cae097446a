#!/usr/bin/env bash
# The program under Valgrind's memcheck on the private X server, through a start, a
# calculation, a rejected input and its message, the About box and a close. Fails on any
# invalid read, write or free, and on a block definitely lost that our own code allocated
# (the first caller of the allocator is the program itself); Qt's, fontconfig's and the
# desktop libraries' own leaks are listed in the log but decide nothing. In the suite as
# e2e.memcheck; by hand, leaving the log in /tmp/vantrel-memcheck.log:
#   tests/with-xvfb.sh tests/e2e/memcheck.sh build/libexec/vantrel/vantrel build/tests/e2e/close_window
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
LOG=$(mktemp)
trap 'cp "$LOG" /tmp/vantrel-memcheck.log 2>/dev/null || true; rm -f "$LOG"' EXIT

# The source files of the program, by name: how its frames read with debugging data.
own_sources() {
    find "$(dirname "$0")/../../src" -name '*.cpp' -printf '%f\n' | paste -sd '|'
}

# Prints the definite-leak records whose allocation our code made: the frame right after
# the allocator's is in the program's binary, or in one of its source files.
leaks_of_our_own() {
    local binary sources
    binary=$(readlink -f "$VANTREL")
    sources=$(own_sources)
    awk -v binary="(in $binary)" -v sources="($sources):[0-9]+\\)" '
        /definitely lost in loss record/ { record = $0; frame = 0; next }
        record != "" && /(at|by) 0x/ {
            frame++
            if (frame == 2 && (index($0, binary) > 0 || $0 ~ sources))
                print record "\n" $0
            next
        }
        { record = "" }
    ' "$LOG"
}

# A child that Qt's libraries fork (D-Bus's autolaunch on a desktop without a session bus)
# keeps only the forking thread, so whatever the program's other threads held at that
# moment would read as lost in the child's summary: only the program's own process counts.
STARTUP_SECONDS=180 start_vantrel valgrind --tool=memcheck --leak-check=full \
    --show-leak-kinds=definite --num-callers=30 --child-silent-after-fork=yes \
    --log-file="$LOG"
type_text 65 # a calculation
press Tab
type_text 18
press Return
click_at 124 31 # a rejected humidity, and its message
press ctrl+a
type_text abc
press Tab
wait_for_windows 2
press Return
wait_for_windows 1
press ctrl+a
type_text 50
press alt+h # the About box
press a
timeout 60 xdotool search --sync --onlyvisible --name '^About Vantrel$' >/dev/null ||
    fail "the About box did not open"
press Return
close_and_expect_exit_zero 120

grep -E "ERROR SUMMARY|definitely lost:|indirectly lost:|possibly lost:" "$LOG" || true
if grep -qE "Invalid (read|write|free)|Mismatched free" "$LOG"; then
    grep -E -A12 "Invalid (read|write|free)|Mismatched free" "$LOG" >&2
    fail "memcheck found an invalid access"
fi
own=$(leaks_of_our_own)
[ -z "$own" ] || fail "memcheck found blocks definitely lost by our code:"$'\n'"$own"
echo "memcheck: no invalid access, no block of ours definitely lost"
