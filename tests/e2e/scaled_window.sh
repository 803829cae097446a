#!/usr/bin/env bash
# At a scale factor of 1.5 on a screen 1024 pixels wide, the designed place would put the
# right part of the window off the screen: the window moves left just enough to fit, and
# keeps its designed height on the screen. Runs on a 1024 x 768 screen (VANTREL_XVFB_SCREEN).
#   scaled_window.sh <vantrel> <close_window>
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
export QT_SCALE_FACTOR=1.5
start_vantrel

read -r position size < <(geometry_of "$MAIN")
IFS=, read -r x y <<<"$position"
IFS=x read -r width height <<<"$size"
echo "window at $position, $size"
[ $((x + width)) -le 1024 ] || fail "the window reaches x = $((x + width)), beyond the screen"
[ $((y + height)) -le 768 ] || fail "the window reaches y = $((y + height)), beyond the screen"
[ $((x + width)) -ge 1022 ] || fail "the window moved further than it needed to (to x = $x)"
[ "$y" -eq 339 ] || fail "the window moved down or up, to y = $y (designed 226 x 1.5 = 339)"

close_and_expect_exit_zero
echo "scaled by 1.5: the window fits the screen"
