#!/bin/sh
# Runs a command on a private X server (Xvfb) and passes on its exit status. The screen
# is 800 x 800 at 24 bits unless VANTREL_XVFB_SCREEN gives another (WIDTHxHEIGHTxDEPTH).
# The server picks a free display number itself, so that tests can run side by side.
set -eu
screen=${VANTREL_XVFB_SCREEN:-800x800x24}
folder=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$folder"' EXIT
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
tries=0
until [ -s "$folder/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "with-xvfb: the X server did not start" >&2
        cat "$folder/log" >&2
        exit 1
    fi
    sleep 0.05
done
status=0
DISPLAY=":$(cat "$folder/display")" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
