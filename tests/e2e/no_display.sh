#!/usr/bin/env bash
# Without a display to open the window on, the program says why in one line on standard
# error and exits with status 1: no display named, an X server that cannot be reached,
# a platform that does not exist. Nothing else is written, and nothing aborts.
#   no_display.sh <vantrel>
set -euo pipefail
VANTREL=$1
failures=0

# expect <reason> <environment assignment>...: runs the program in that environment; the
# reason is a pattern, as Qt's own words may change between its versions.
expect() {
    local reason=$1 status=0 errors
    shift
    errors=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$VANTREL" 2>&1 >/dev/null) ||
        status=$?
    # shellcheck disable=SC2053 # the reason is a pattern
    if [ "$status" != 1 ] || [[ $errors != "vantrel: "$reason ]]; then
        echo "FAIL: with $*: status $status, standard error:" >&2
        printf '%s\n' "$errors" >&2
        failures=$((failures + 1))
    fi
}

expect "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set"
expect "cannot open the window: *could not connect to display*" \
    DISPLAY=unix:/nonexistent/socket:0
expect 'cannot open the window: *"nosuch"*' \
    QT_QPA_PLATFORM=nosuch
[ "$failures" -eq 0 ] || exit 1
echo "no display: one line and status 1, each time"
