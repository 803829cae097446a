#!/usr/bin/env bash
# The clipboard through the Edit menu's shortcuts, with another program on the other
# side (xclip), and the About box from the Help menu's letters.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

about_boxes() {
    xdotool search --onlyvisible --name '^About Vantrel$' 2>/dev/null | wc -l || true
}

start_vantrel

# Paste what another program put on the clipboard over the selected "20".
put_on_clipboard 55
press ctrl+v
press Tab # handled: a message would be open by now
[ "$(visible_windows)" -eq 1 ] || fail "a message opened for 55"
press shift+Tab # back into the humidity field, its text selected
copied=$(copy_selection)
[ "$copied" = "55" ] || fail "pasted and copied back '$copied'"

# Alt+H, A opens the About box, centred on the screen; Enter closes it, and the focus is
# back in the humidity field.
press alt+h
press a
about=$(timeout 10 xdotool search --sync --onlyvisible --name '^About Vantrel$' | head -n 1) ||
    fail "the About box did not open"
read -r position size < <(geometry_of "$about")
[ "$size" = "298x185" ] || fail "About box size $size"
[ "$position" = "$(((800 - 298) / 2)),$(((800 - 185) / 2))" ] || fail "About box at $position"
press Return
wait_for_count about_boxes 0 200
put_on_clipboard other
copied=$(copy_selection)
[ "$copied" = "55" ] || fail "after the About box the selection is '$copied'"

close_and_expect_exit_zero
echo "clipboard and About box: as designed"
