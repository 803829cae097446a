#!/usr/bin/env bash
# The ways the program ends: each runs no check, opens no box and exits with code 0.
#   ending.sh <vantrel> <close_window> close|close-while-message|close-while-about|sigterm|sighup
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
how=$3
start_vantrel
type_text abc # an invalid humidity, still in its field

case "$how" in
close)
    close_and_expect_exit_zero
    ;;
close-while-message)
    press Return # the calculate command: its first message is open
    wait_for_windows 2
    close_and_expect_exit_zero
    ;;
close-while-about)
    press alt+h
    press a
    timeout 10 xdotool search --sync --onlyvisible --name '^About Vantrel$' >/dev/null ||
        fail "the About box did not open"
    close_and_expect_exit_zero
    ;;
sigterm | sighup)
    kill -s "${how#sig}" "$PROGRAM"
    status=0
    wait "$PROGRAM" || status=$?
    [ "$status" -eq 0 ] || fail "exit code $status"
    ;;
*)
    fail "unknown way to end: $how"
    ;;
esac
echo "ending by $how: exit code 0, no message"
