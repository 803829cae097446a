#!/usr/bin/env bash
# The Overview's typical event: 65, Tab, 18, Enter gives 11.32; the window is where it
# was designed; closing ends the program with exit code 0.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
start_vantrel

read -r position size < <(geometry_of "$MAIN")
[ "$position" = "323,226" ] || fail "window at $position"
[ "$size" = "423x$((212 + MENU_HEIGHT))" ] || fail "window size $size"

# At start the focus is in the humidity field with its text selected.
selected=$(copy_selection)
[ "$selected" = "20" ] || fail "at start the selection is '$selected'"

type_text 65
press Tab
type_text 18
press Return # handled: a message would be open by now
[ "$(visible_windows)" -eq 1 ] || fail "a message box opened"
result=$(result_text)
[ "$result" = "11.32" ] || fail "result '$result'"

close_and_expect_exit_zero
echo "typical event: 11.32"
