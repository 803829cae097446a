#!/usr/bin/env bash
# Makes the README's pictures of the program, as a user sees it under a window manager:
#   vantrel.png           the main window after a calculation (65 %, 18.5 degrees);
#   vantrel-rejected.png  a rejected humidity with its message over the window.
# The built program runs on a private Xvfb (tests/with-xvfb.sh) with openbox as its
# window manager; each picture is cut to the windows' frames, transparent elsewhere.
#
#   tools/screenshot.sh <built vantrel> <output folder>
#
# Needs, besides the packages of setup.sh: imagemagick (convert) and openbox; and the
# end-to-end tests' close_window, ping_window and screen_pixels, built with the program.
set -euo pipefail

# The end-to-end scenarios' ways of starting the program, typing and waiting for windows,
# given the program and the close_window of the same build (ping_window lies beside it).
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/../tests/e2e/lib.sh" "${1:-}" "$(dirname "${1:-.}")/../tests/e2e/close_window"

# The window manager's own settings, not the user's, so that the frames look the same
# for everyone; it is ready once it announces itself on the root window.
start_window_manager() {
    openbox --config-file /etc/xdg/openbox/rc.xml --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM=$!
    local tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || fail "openbox did not start: $(cat "$WORK/openbox.log")"
        sleep 0.05
    done
}

# As a click on it would: the window manager shows the main window active.
activate_main_window() {
    xdotool windowactivate --sync "$MAIN"
}

# The screen once every window is framed, placed and painted: the program has handled
# what it was sent, and two reads 300 ms apart, time for the window manager, agree.
settle() {
    settled_screen "$WORK/screen.ppm" 0.3
}

# Prints the rectangle of a window's frame (left top right bottom, right and bottom
# exclusive): the window's own rectangle widened by the frame extents that the window
# manager puts on it.
frame_of() {
    local info x y width height extents left right top bottom
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    width=$(awk '/Width:/ {print $2}' <<<"$info")
    height=$(awk '/Height:/ {print $2}' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || fail "window $1 has no frame"
    IFS=, read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((x + width + right)) $((y + height + bottom))"
}

# picture <file> <window>...: the settled screen's pixels inside the windows' frames, cut
# to the rectangle around them, transparent between them. No time stamp in the file, so
# that an unchanged window gives the same bytes.
picture() {
    local file=$1 window left=100000 top=100000 right=0 bottom=0 l t r b draws=()
    shift
    for window in "$@"; do
        read -r l t r b < <(frame_of "$window")
        draws+=(-draw "rectangle $l,$t $((r - 1)),$((b - 1))")
        ((l < left)) && left=$l
        ((t < top)) && top=$t
        ((r > right)) && right=$r
        ((b > bottom)) && bottom=$b
    done
    convert "$WORK/screen.ppm" \
        \( +clone -fill black -colorize 100 -fill white "${draws[@]}" \) \
        -alpha off -compose CopyOpacity -composite \
        -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
        -define png:exclude-chunks=date,time -strip "$file"
    echo "screenshot: $file"
}

# The main window opens with the humidity field entered and its text selected: typing
# replaces it, Tab enters the temperature field, Enter calculates.
calculation() {
    type_text 65
    press Tab
    type_text 18.5
    press Return
    settle
    picture "$OUTPUT/vantrel.png" "$MAIN"
}

# Back in the humidity field (its text selected again), a word is no humidity: leaving
# the field shows the message.
rejected_input() {
    press shift+Tab
    type_text abc
    press Tab
    wait_for_windows 2
    settle
    picture "$OUTPUT/vantrel-rejected.png" "$MAIN" "$(message_box)"
    press Return
    wait_for_windows 1
}

stop_window_manager() {
    kill "$WM" 2>/dev/null || true
    wait "$WM" 2>/dev/null || true
}

# Outside an X server of its own, the script starts one and runs itself on it.
if [ -z "${VANTREL_SCREENSHOT_ON_XVFB:-}" ]; then
    [ $# -eq 2 ] || fail "usage: tools/screenshot.sh <built vantrel> <output folder>"
    for helper in "$CLOSE_WINDOW" "$PING_WINDOW" "$SCREEN_PIXELS"; do
        [ -x "$helper" ] || fail "$helper is missing: build the tests with the program"
    done
    for command in convert openbox xdotool xprop xwininfo Xvfb; do
        command -v "$command" >/dev/null || fail "$command is missing (apt-get install imagemagick openbox)"
    done
    mkdir -p "$2"
    VANTREL_SCREENSHOT_ON_XVFB=1 exec "$(dirname "$0")/../tests/with-xvfb.sh" "$0" \
        "$(realpath "$1")" "$(realpath "$2")"
fi

OUTPUT=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
start_window_manager
start_vantrel
activate_main_window
settle
calculation
rejected_input
close_and_expect_exit_zero
stop_window_manager
