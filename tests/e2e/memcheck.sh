#!/usr/bin/env bash
# Runs the program under Valgrind's memcheck on a private X server through a start, a
# calculation, a rejected input, the About box and a close, and prints memcheck's
# summary. Run by hand (it takes a minute or two):
#   tests/with-xvfb.sh tests/e2e/memcheck.sh build/vantrel build/tests/e2e/close_window
set -euo pipefail
VANTREL=$1
CLOSE_WINDOW=$2
log=$(mktemp)
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --num-callers=30 --log-file="$log" "$VANTREL" &
PROGRAM=$!
MAIN=$(timeout 120 xdotool search --sync --onlyvisible --name '^Vantrel$' | head -n 1)
step() {
    xdotool key --delay 100 "$@"
    sleep 2
}
step ctrl+a 6 5 Tab 1 8 Return       # a calculation
step shift+Tab a b c Tab            # a rejected humidity, its message
step Return                         # the message answered
step ctrl+a 5 0 Tab
step alt+h
step a                              # the About box
step Return
"$CLOSE_WINDOW" "$MAIN"
status=0
wait "$PROGRAM" || status=$?
echo "exit code $status"
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|Invalid (read|write)" "$log"
cp "$log" /tmp/vantrel-memcheck.log
echo "full log: /tmp/vantrel-memcheck.log"
