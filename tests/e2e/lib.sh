# What the end-to-end scenarios share: starting the program on the private X server,
# finding its windows, typing, clicking and reading back. Sourced by each scenario.
set -euo pipefail

VANTREL=$1
CLOSE_WINDOW=$2
TITLE='^Vantrel$'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts the program and waits for its main window; sets PROGRAM and MAIN.
start_vantrel() {
    "$VANTREL" &
    PROGRAM=$!
    MAIN=$(timeout 20 xdotool search --sync --onlyvisible --name "$TITLE" | head -n 1) ||
        fail "the main window did not appear"
    wait_for_windows 1
    # The menu bar, when there is one, lies above the designed client area.
    local height
    height=$(xdotool getwindowgeometry "$MAIN" | awk '/Geometry:/ {split($2, s, "x"); print s[2]}')
    MENU_HEIGHT=$((height - 212))
}

visible_windows() {
    xdotool search --onlyvisible --name "$TITLE" 2>/dev/null | wc -l || true
}

# Every window of the program on the screen: the main window, boxes, menus.
program_windows() {
    xdotool search --onlyvisible --classname vantrel 2>/dev/null | wc -l || true
}

# Waits until a count of windows (the function named) is exactly the number wanted, for
# at most the given number of 50 ms steps.
wait_for_count() {
    local counter=$1 wanted=$2 steps=$3 tries=0
    until [ "$("$counter")" -eq "$wanted" ]; do
        tries=$((tries + 1))
        [ "$tries" -le "$steps" ] || fail "expected $wanted ($counter), found $("$counter")"
        sleep 0.05
    done
}

# Waits until exactly this many windows titled "Vantrel" are visible.
wait_for_windows() {
    wait_for_count visible_windows "$1" 200
}

# Waits until this many of the program's windows (menus included) are on the screen.
wait_for_program_windows() {
    wait_for_count program_windows "$1" 100
}

# The visible window that is not the main window: the message box.
message_box() {
    xdotool search --onlyvisible --name "$TITLE" | grep -vx "$MAIN" | head -n 1
}

# Clicks at a point of the designed client area.
click_at() {
    xdotool mousemove --window "$MAIN" "$1" $(($2 + MENU_HEIGHT)) click 1
    sleep 0.2
}

type_text() {
    xdotool type --delay 20 "$1"
    sleep 0.2
}

press() {
    xdotool key --delay 20 "$@"
    sleep 0.2
}

# Copies the focused field's selection (or, with "all", its whole text) and prints it.
copy_selection() {
    [ "${1:-}" = all ] && press ctrl+a
    press ctrl+c
    xclip -selection clipboard -o
}

# Clicks into the result field and prints its whole text.
result_text() {
    click_at 236 63
    copy_selection all
}

# Closes the main window as the window manager's close box does, and checks that the
# program ended in order.
close_and_expect_exit_zero() {
    "$CLOSE_WINDOW" "$MAIN"
    local status=0
    timeout 20 tail --pid="$PROGRAM" -f /dev/null || fail "the program did not end"
    wait "$PROGRAM" || status=$?
    [ "$status" -eq 0 ] || fail "exit code $status"
}

geometry_of() {
    xdotool getwindowgeometry "$1" | awk '/Position:/ {print $2} /Geometry:/ {print $2}' |
        paste -sd ' '
}
