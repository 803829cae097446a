# shellcheck shell=bash
# What the end-to-end scenarios share: starting the program on the private X server,
# finding its windows, typing, clicking and reading back. Sourced by each scenario, whose
# first two arguments are the program and close_window (ping_window and screen_pixels
# lie beside it), and by tools/screenshot.sh with the same two.
#
# The program is run as RUN_VANTREL says: the program itself, or, for a program built
# for another processor, the program under the emulator that VANTREL_EMULATOR names (a
# CMake list: the emulator and its options, separated by ";"). The tools run natively.
#
# Every key and click is followed by a ping through the program's event loop
# (ping_window), so that it has been handled before anything is checked: a check that
# something did not happen is made only after that, and what must happen is waited for,
# up to a time limit, never slept for.
set -euo pipefail

VANTREL=$1
CLOSE_WINDOW=$2
PING_WINDOW=$(dirname "$CLOSE_WINDOW")/ping_window
SCREEN_PIXELS=$(dirname "$CLOSE_WINDOW")/screen_pixels
IFS=';' read -r -a RUN_VANTREL <<<"${VANTREL_EMULATOR:-}"
RUN_VANTREL+=("$VANTREL")
TITLE='^Vantrel$'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts the program, under the command given if any (a checker such as valgrind), and
# waits for its main window, for 20 seconds or STARTUP_SECONDS; sets PROGRAM and MAIN.
# shellcheck disable=SC2120 # the command is optional: most scenarios start it bare
start_vantrel() {
    "$@" "${RUN_VANTREL[@]}" &
    PROGRAM=$!
    MAIN=$(timeout "${STARTUP_SECONDS:-20}" xdotool search --sync --onlyvisible --name "$TITLE" |
        head -n 1) || fail "the main window did not appear"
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

# Returns once the program has handled all the input sent so far.
handled() {
    "$PING_WINDOW" "$MAIN" || fail "the program did not handle its input"
}

# Input through xdotool, then handled. xdotool's last request (where the pointer is) is
# answered only after the server has made every event before it, so the ping that
# follows comes after them.
xdotool_then_handled() {
    xdotool "$@" getmouselocation >/dev/null
    handled
}

# Clicks at a point of the window, menu bar included.
click_in_window() {
    xdotool_then_handled mousemove --window "$MAIN" "$1" "$2" click 1
}

# Clicks at a point of the designed client area.
click_at() {
    click_in_window "$1" $(($2 + MENU_HEIGHT))
}

press() {
    xdotool_then_handled key --delay 20 "$@"
}

# Types digits, letters, "." "," and "-" as key presses.
type_text() {
    local keys=() character i
    for ((i = 0; i < ${#1}; i++)); do
        character=${1:i:1}
        case "$character" in
        .) keys+=(period) ;;
        ,) keys+=(comma) ;;
        -) keys+=(minus) ;;
        *) keys+=("$character") ;;
        esac
    done
    press "${keys[@]}"
}

# Waits until the clipboard holds the text given (another program's, or the one's
# that just copied), for at most 10 s.
wait_for_clipboard() {
    local tries=0
    until [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || fail "the clipboard holds '$(xclip -selection clipboard -o 2>/dev/null)', not '$1'"
        sleep 0.05
    done
}

# Another program (xclip) puts a text on the clipboard.
put_on_clipboard() {
    printf %s "$1" | xclip -selection clipboard -i >/dev/null 2>&1
    wait_for_clipboard "$1"
}

# Copies the focused field's selection (or, with "all", its whole text) and prints it.
# The clipboard holds a text no field can hold first: if it is still there after the
# copy was handled, nothing was copied.
copy_selection() {
    local unread=$'\x01nothing copied' copied tries=0
    put_on_clipboard "$unread"
    [ "${1:-}" = all ] && press ctrl+a
    press ctrl+c
    until copied=$(xclip -selection clipboard -o 2>/dev/null) && [ "$copied" != "$unread" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || fail "nothing was copied from the focused field"
        sleep 0.05
    done
    printf '%s\n' "$copied"
}

# Clicks into the result field and prints its whole text.
result_text() {
    click_at 236 63
    copy_selection all
}

# Closes the main window as the window manager's close box does, and checks that the
# program ended in order, within 20 seconds or the number given.
# shellcheck disable=SC2120 # the time limit is optional: most scenarios keep the 20 s
close_and_expect_exit_zero() {
    "$CLOSE_WINDOW" "$MAIN"
    local status=0
    timeout "${1:-20}" tail --pid="$PROGRAM" -f /dev/null || fail "the program did not end"
    wait "$PROGRAM" || status=$?
    [ "$status" -eq 0 ] || fail "exit code $status"
}

# Writes the whole screen to a file (a binary PPM) once the program has painted all that
# it was asked to: after a ping, which comes back only once the program has handled the
# exposures sent before it (it paints as it handles them), and then until two reads
# taken a pause apart (0.1 s, or the seconds given) are the same, for what others still
# draw (a window manager's frames) and for what the program draws a moment later.
settled_screen() {
    local file=$1 pause=${2:-0.1} tries=0
    handled
    "$SCREEN_PIXELS" >"$file" || fail "no screen read"
    while :; do
        sleep "$pause"
        "$SCREEN_PIXELS" >"$file.next" || fail "no screen read"
        cmp -s "$file" "$file.next" && break
        mv "$file.next" "$file"
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || fail "the screen did not settle"
    done
    rm -f "$file.next"
}

geometry_of() {
    xdotool getwindowgeometry "$1" | awk '/Position:/ {print $2} /Geometry:/ {print $2}' |
        paste -sd ' '
}
