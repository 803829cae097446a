#!/usr/bin/env bash
# The decimal comma of a German numeric locale, from start-up on: the program reads the
# mark of the user's locale when it starts. With the locale named by LC_ALL, or by
# LC_NUMERIC alone: the start texts are the designed ones and Enter writes their dew point
# with a comma; 65, Tab, 18,5, Enter gives 11,79; 18.5 gets the temperature's message.
#   comma_locale.sh <vantrel> <close_window> LC_ALL|LC_NUMERIC
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
variable=$3

# The user's settings name the German locale in that one variable, and nothing else does.
use_german_numbers() {
    [ "$(LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" = , ] ||
        fail "the de_DE.UTF-8 locale is not installed (./setup.sh test generates it)"
    local name
    for name in $(env | sed -n 's/^\(LC_[A-Z_]*\|LANG\|LANGUAGE\)=.*/\1/p'); do
        unset "$name"
    done
    export "$variable=de_DE.UTF-8"
}

use_german_numbers
start_vantrel

selected=$(copy_selection)
[ "$selected" = "20" ] || fail "at start the selection is '$selected'"
result=$(result_text)
[ "$result" = "-20.35" ] || fail "at start the result field shows '$result'"

# Enter on the start texts: their dew point, written with the comma.
click_at 124 31 # the humidity field
press Return
result=$(result_text)
[ "$result" = "-20,35" ] || fail "the start texts give '$result', not -20,35"

# The typical event with a decimal comma.
click_at 124 31
press ctrl+a
type_text 65
press Tab
type_text 18,5
press Return # handled: a message would be open by now
[ "$(visible_windows)" -eq 1 ] || fail "a message opened for 65 and 18,5"
result=$(result_text)
[ "$result" = "11,79" ] || fail "65 and 18,5 give '$result', not 11,79"

# A full stop is no decimal mark here: the temperature is rejected, and the focus stays
# in its field.
click_at 124 63 # the temperature field
press ctrl+a
type_text 18.5
press Return
wait_for_windows 2
press Return
wait_for_windows 1
text=$(copy_selection all)
[ "$text" = "18.5" ] || fail "after the message the focused field holds '$text', not the temperature"

close_and_expect_exit_zero
echo "$variable=de_DE.UTF-8: a decimal comma from the start"
