#!/usr/bin/env bash
# The built-in pictures as the screen shows them. The main window's picture fills its
# client area, pale yellow ground and light purple logo; the About box's picture fills
# exactly its 105 x 57 place at (8, 8) of the box's panel, white ground and near-black
# logo.
#
# Given a second program (a cross build's reference: the same sources built for this
# machine), the screen must be the same pixel for pixel with either program, with the
# About box open over a calculated result and with a rejected temperature's message
# open: the pictures decoded by the target's libjpeg, the text and the layout all alike.
#   pictures.sh <vantrel> <close_window> [<reference vantrel>]
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
REFERENCE=${3:-}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

# How many pixels of a rectangle (x y width height) are near a colour (R G B), and what
# share of it that is, in per cent.
share_near() {
    local count
    count=$("$SCREEN_PIXELS" "$1" "$2" "$3" "$4" "$5" "$6" "$7" 24) || fail "no pixels read"
    echo $((count * 100 / ($3 * $4)))
}

colour_at() {
    "$SCREEN_PIXELS" "$1" "$2" || fail "no pixel read at $1,$2"
}

# Whether the main window's client area, at x y, shows its picture: its pale yellow
# ground over most of it and its light purple logo over a part of it; says how much of
# each in ground and logo.
main_picture_shown() {
    ground=$(share_near "$1" "$2" 423 212 241 245 141)
    logo=$(share_near "$1" "$2" 423 212 158 141 244)
    [ "$ground" -ge 60 ] && [ "$logo" -ge 10 ]
}

# The picture is decoded and drawn at the window's first paint, which may come well after
# the window is on the screen (a program under an emulator, on a loaded machine): once the
# program has handled what it was sent, the screen is read until it shows the picture,
# for at most a minute.
check_main_picture() {
    local position x y ground logo deadline=$((SECONDS + 60))
    read -r position _ < <(geometry_of "$MAIN")
    IFS=, read -r x y <<<"$position"
    y=$((y + MENU_HEIGHT))
    handled
    until main_picture_shown "$x" "$y"; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "the main window shows its ground on only $ground % and its logo on $logo % of its area"
        sleep 0.1
    done
    echo "main picture: $ground % ground, $logo % logo"
}

check_about_picture() {
    local about=$1 x y left top right bottom white black
    read -r position _ < <(geometry_of "$about")
    IFS=, read -r x y <<<"$position"
    # The panel lies 8 pixels inside the box, the picture 8 inside the panel.
    left=$((x + 16)) top=$((y + 16)) right=$((x + 16 + 104)) bottom=$((y + 16 + 56))
    white=$(share_near "$left" "$top" 105 57 255 255 255)
    black=$(share_near "$left" "$top" 105 57 31 25 23)
    echo "About picture: $white % ground, $black % logo"
    [ "$white" -ge 70 ] || fail "the About picture's ground covers only $white % of it"
    [ "$black" -ge 10 ] || fail "the About picture's logo covers only $black % of it"
    # Its white ground reaches each corner of its place, and no further.
    for corner in "$left $top" "$right $top" "$left $bottom" "$right $bottom"; do
        read -r x y <<<"$corner"
        [ "$(colour_at "$x" "$y")" = "255 255 255" ] || fail "the About picture does not reach $x,$y"
    done
    for corner in "$((left - 1)) $((top - 1))" "$((right + 1)) $((bottom + 1))"; do
        read -r x y <<<"$corner"
        [ "$(colour_at "$x" "$y")" != "255 255 255" ] || fail "the About picture spills to $x,$y"
    done
}

# The screen with the About box open over a calculated result, and with the message of
# a rejected temperature, taken into <folder>; with "check", the pictures are checked too.
take_shots() {
    local folder=$1 about
    mkdir -p "$folder"
    start_vantrel
    if [ "${2:-}" = check ]; then check_main_picture; fi
    type_text 65
    press Tab
    type_text 18
    press Return
    press alt+h
    press a
    about=$(timeout 30 xdotool search --sync --onlyvisible --name '^About Vantrel$' | head -n 1) ||
        fail "the About box did not open"
    settled_screen "$folder/about.ppm"
    if [ "${2:-}" = check ]; then check_about_picture "$about"; fi
    press Return
    wait_for_windows 1
    press ctrl+a # the whole temperature, still focused
    type_text abc
    press Tab
    wait_for_windows 2
    settled_screen "$folder/message.ppm"
    press Return
    wait_for_windows 1
    close_and_expect_exit_zero 60
}

take_shots "$shots/program" check
if [ -n "$REFERENCE" ]; then
    RUN_VANTREL=("$REFERENCE")
    take_shots "$shots/reference"
    for shot in about message; do
        cmp -s "$shots/program/$shot.ppm" "$shots/reference/$shot.ppm" ||
            fail "with the $shot box open, the screen differs from the reference program's"
    done
    echo "the same pixels as the reference program $REFERENCE"
fi
echo "pictures: as designed"
