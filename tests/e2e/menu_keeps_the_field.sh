#!/usr/bin/env bash
# The menus never take the keyboard from the entered field for good. A menu opened by its
# Alt shortcut and closed by a click on the menu bar leaves the keys with the field, and
# no check runs, as the field was never left. A menu closed with Esc leaves the menu bar
# in keyboard navigation, and a second Esc gives the keys back to the field.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
start_vantrel

click_at 124 63 # the temperature field
press End
type_text 93.25 # "093.25": not a valid temperature
press Home

press alt+h
wait_for_program_windows 2
click_in_window 21 $((MENU_HEIGHT / 2)) # the Edit title
wait_for_program_windows 1
text=$(copy_selection all)
[ "$text" = "093.25" ] || fail "after the menu the keys went elsewhere (copied '$text')"
type_text 30
press Tab # handled: a box would be open by now
[ "$(program_windows)" -eq 1 ] || fail "a box opened: a check ran for a field never left"

press shift+Tab # back into the temperature field, now "30"
press alt+h
wait_for_program_windows 2
press Escape
wait_for_program_windows 1
press Escape
text=$(copy_selection all)
[ "$text" = "30" ] || fail "after Esc, Esc the keys went elsewhere (copied '$text')"

close_and_expect_exit_zero
echo "menus leave the keyboard with the field"
