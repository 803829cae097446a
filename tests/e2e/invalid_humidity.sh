#!/usr/bin/env bash
# An invalid humidity is reported once, whether the user tabs out of the field or clicks
# the button; the focus is back in the field with its text selected; no result is
# computed.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
start_vantrel

# Tab out of the field.
type_text abc
press Tab
wait_for_windows 2
box=$(message_box)
read -r position size < <(geometry_of "$box")
width=${size%x*}
height=${size#*x}
[ "$position" = "$(((800 - width) / 2)),$(((800 - height) / 2))" ] ||
    fail "message box at $position, size $size: not centred"
press Return
wait_for_windows 1
selected=$(copy_selection)
[ "$selected" = "abc" ] || fail "after the message, the selection is '$selected'"

# Click the button with the field still invalid: one message, no calculation.
click_at 116 104
wait_for_windows 2
press space # handled: a second message would be open by now
[ "$(visible_windows)" -eq 1 ] || fail "a second message opened"
selected=$(copy_selection)
[ "$selected" = "abc" ] || fail "after the click, the selection is '$selected'"

# Corrected (typing replaces the selection), the result field still shows the designed
# text: the click computed nothing. Then a click calculates.
type_text 65
result=$(result_text)
[ "$result" = "-20.35" ] || fail "the result field changed to '$result'"
click_at 116 104 # handled: a message would be open by now
[ "$(visible_windows)" -eq 1 ] || fail "a message opened for a valid humidity"
result=$(result_text)
[ "$result" = "-5.80" ] || fail "result '$result'"

close_and_expect_exit_zero
echo "invalid humidity: one message each time, focus back, no result"
