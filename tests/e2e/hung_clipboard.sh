#!/usr/bin/env bash
# Another program owns the clipboard and has hung: it never answers. Ctrl+C, the Edit
# menu and Ctrl+V each leave the window answering within a second: Copy makes the program
# the clipboard's owner at once, and Paste gives up on the silent owner and pastes nothing.
#   hung_clipboard.sh <vantrel> <close_window> <hung_clipboard>
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
HUNG_CLIPBOARD=$3
said=$(mktemp)
trap 'kill "${HUNG_PID:-}" 2>/dev/null || true; rm -f "$said"' EXIT

# Starts a hung owner in place of the last one and waits until it holds the clipboard.
take_clipboard() {
    [ -z "${HUNG_PID:-}" ] || kill "$HUNG_PID"
    : >"$said"
    "$HUNG_CLIPBOARD" >"$said" &
    HUNG_PID=$!
    for _ in $(seq 200); do
        [ "$(cat "$said")" = owner ] && return
        sleep 0.05
    done
    fail "the hung owner did not take the clipboard"
}

now_ms() { date +%s%3N; }

# Fails when more than a second has passed since the given moment.
within_a_second() {
    local elapsed=$(($(now_ms) - $1))
    [ "$elapsed" -le 1000 ] || fail "$2 took $elapsed ms"
    echo "$2: $elapsed ms"
}

# Asks the clipboard's owner, again and again, until the clipboard holds the text; an
# owner that does not answer is given up on after a fifth of a second each time.
wait_for_clipboard() {
    local text=$1 started=$2 what=$3 got
    until got=$(timeout 0.2 xclip -selection clipboard -o 2>/dev/null) && [ "$got" = "$text" ]; do
        [ $(($(now_ms) - started)) -le 1000 ] || fail "$what: the clipboard holds '${got:-}'"
    done
    within_a_second "$started" "$what"
}

start_vantrel

# Ctrl+C on the selected "20": the program owns the clipboard and answers for it.
take_clipboard
started=$(now_ms)
xdotool key ctrl+c
wait_for_clipboard 20 "$started" "Ctrl+C"

# The Edit menu opens although the clipboard's owner is silent.
take_clipboard
started=$(now_ms)
xdotool key alt+e
wait_for_count program_windows 2 20
within_a_second "$started" "the Edit menu"
xdotool key Escape Escape
wait_for_program_windows 1

# Ctrl+V pastes nothing from another silent owner, and the window goes on answering: the
# next Ctrl+C copies the whole "20", still selected.
take_clipboard
started=$(now_ms)
xdotool key ctrl+v ctrl+c
wait_for_clipboard 20 "$started" "Ctrl+V, then Ctrl+C"

close_and_expect_exit_zero
echo "a silent clipboard owner: the window answered throughout"
