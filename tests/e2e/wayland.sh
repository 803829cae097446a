#!/usr/bin/env bash
# On a Wayland desktop the program runs on X11 (XWayland), the platform its windows are
# built and tested on, and on Wayland only when no X server can be reached. A headless
# Wayland compositor (weston) stands in for the desktop, beside the private X server.
#   wayland.sh <vantrel> <close_window>
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
unset QT_QPA_PLATFORM # the user names no platform

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=wayland-vantrel --idle-time=0 \
    --log="$runtime/weston.log" &
compositor=$!
trap 'kill "$compositor" 2>/dev/null || true; wait "$compositor" 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
    [ -S "$runtime/wayland-vantrel" ] && break
    sleep 0.05
done
[ -S "$runtime/wayland-vantrel" ] || fail "the Wayland compositor did not start"
export WAYLAND_DISPLAY=wayland-vantrel

# Both reachable: the window is on the X server.
start_vantrel
close_and_expect_exit_zero
echo "with an X server and a Wayland compositor: the window is on the X server"

# Only the compositor: the program still starts and shows its window there (its title
# set, a buffer attached to its surface), and SIGTERM ends it with code 0. The client's
# protocol log names an object interface@id up to libwayland 1.22 and interface#id from
# 1.23 on; either spelling is the same request.
log=$runtime/client.log
env -u DISPLAY WAYLAND_DEBUG=client "${RUN_VANTREL[@]}" 2>"$log" &
PROGRAM=$!
shown() {
    grep -q 'xdg_toplevel[@#][0-9]*\.set_title("Vantrel")' "$log" &&
        grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer[@#]' "$log"
}
for _ in $(seq 200); do
    shown && break
    kill -0 "$PROGRAM" 2>/dev/null || break
    sleep 0.05
done
shown || fail "no window shown on Wayland: $(grep -v '^\[' "$log" | head -5)"
kill -TERM "$PROGRAM"
status=0
timeout 20 tail --pid="$PROGRAM" -f /dev/null || fail "the program did not end"
wait "$PROGRAM" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status after SIGTERM on Wayland"
echo "with a Wayland compositor only: the window is on Wayland, and SIGTERM ends it"
