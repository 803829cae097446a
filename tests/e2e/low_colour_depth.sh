#!/usr/bin/env bash
# On a screen of 256 colours Qt cannot draw: the program says so on standard error and
# ends with a non-zero code, before it shows any window, instead of crashing.
# Runs on an X server of 8 bits per pixel (VANTREL_XVFB_SCREEN).
#   low_colour_depth.sh <vantrel> <close_window>
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

status=0
errors=$(timeout 20 "${RUN_VANTREL[@]}" 2>&1 >/dev/null) || status=$?
echo "exit code $status; said: $errors"
[ "$status" -eq 1 ] || fail "exit code $status, not 1"
grep -q "colour depth of 8 bits per pixel is too low" <<<"$errors" ||
    fail "no word of the colour depth"
[ "$(program_windows)" -eq 0 ] || fail "a window was shown"
echo "a screen of 256 colours: refused with a message"
