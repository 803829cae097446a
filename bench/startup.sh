#!/usr/bin/env bash
# Start-up time and peak memory of Vantrel against bare Qt windows (bench/BareWindow.cpp),
# from process start to the first painted window, on an X server of its own.
#
#   bench/startup.sh [build-dir] [rounds]
#
# build-dir defaults to "build" and must hold vantrel, bench/bare_window and
# bench/first_paint; rounds defaults to 15 (at least 10).
#
# Each run is watched by first_paint (bench/first_paint.cpp), which starts the program
# unchanged and reports the wall time until the server first sees drawing in one of its
# windows, and the program's peak RSS at that moment. The programs run in rounds that
# alternate: the bare window, the bare window with one line of text (the least any
# program that shows text pays for fontconfig and a font), the bare window with Vantrel's
# frame (its menu bar, and a label filling the client area), then Vantrel; one unmeasured
# warm-up round comes first. The report gives each run, the medians, and the median of
# the per-round ratios.

set -euo pipefail

build_dir=${1:-build}
rounds=${2:-15}

die() {
    echo "startup.sh: $*" >&2
    exit 1
}

if ! [[ $rounds =~ ^[0-9]+$ ]] || ((rounds < 10)); then
    die "rounds must be a whole number of at least 10"
fi
bare=$build_dir/bench/bare_window
watch=$build_dir/bench/first_paint
vantrel=$build_dir/bin/vantrel
for program in "$bare" "$watch" "$vantrel"; do
    [[ -x $program ]] || die "$program not found: build it first (cmake --build $build_dir)"
done
command -v Xvfb >/dev/null || die "Xvfb is missing: apt-get install -y xvfb"

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || die "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
[[ -s $work/display ]] || die "Xvfb did not report its display"
DISPLAY=":$(head -n1 "$work/display")"
mkdir -m 700 "$work/runtime"
export DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime

# One watched run: prints "<microseconds> <kilobytes>".
run() {
    "$watch" "$@" 2>"$work/err" || die "$* failed: $(cat "$work/err")"
}

run "$bare" >/dev/null
run "$bare" --text >/dev/null
run "$bare" --menu >/dev/null
run "$vantrel" >/dev/null

echo "Start-up to first paint on Xvfb, $rounds runs of each"
printf '%4s  %7s %7s %7s %7s  %6s %6s  %7s %7s %7s %7s\n' run "bare ms" "text ms" "menu ms" \
    "vant.ms" "/bare" "/menu" "bare MB" "text MB" "menu MB" "vant.MB"
: >"$work/runs"
for ((i = 1; i <= rounds; i++)); do
    read -r bare_us bare_kb < <(run "$bare")
    read -r text_us text_kb < <(run "$bare" --text)
    read -r menu_us menu_kb < <(run "$bare" --menu)
    read -r vantrel_us vantrel_kb < <(run "$vantrel")
    echo "$bare_us $text_us $menu_us $vantrel_us $bare_kb $text_kb $menu_kb $vantrel_kb" >>"$work/runs"
    awk -v i="$i" -v b="$bare_us" -v t="$text_us" -v m="$menu_us" -v v="$vantrel_us" \
        -v bk="$bare_kb" -v tk="$text_kb" -v mk="$menu_kb" -v vk="$vantrel_kb" \
        'BEGIN { printf "%4d  %7.1f %7.1f %7.1f %7.1f  %6.3f %6.3f  %7.1f %7.1f %7.1f %7.1f\n",
                 i, b / 1000, t / 1000, m / 1000, v / 1000, v / b, v / m,
                 bk / 1024, tk / 1024, mk / 1024, vk / 1024 }'
done

# The median of one awk expression over the runs; its \$1 to \$8 are awk's fields, a run's
# eight numbers, not the shell's.
median() {
    awk "{ print $1 }" "$work/runs" | LC_ALL=C sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

echo
printf '%-48s %8.1f ms\n' "median time, bare window" "$(median "\$1 / 1000")"
printf '%-48s %8.1f ms\n' "median time, bare window with text" "$(median "\$2 / 1000")"
printf '%-48s %8.1f ms\n' "median time, bare window with the menu bar" "$(median "\$3 / 1000")"
printf '%-48s %8.1f ms\n' "median time, vantrel" "$(median "\$4 / 1000")"
printf '%-48s %8.3f\n' "median ratio, vantrel / bare" "$(median "\$4 / \$1")"
printf '%-48s %8.3f\n' "median ratio, vantrel / bare with text" "$(median "\$4 / \$2")"
printf '%-48s %8.3f\n' "median ratio, vantrel / bare with the menu bar" "$(median "\$4 / \$3")"
printf '%-48s %8.1f MB\n' "median peak RSS, bare window" "$(median "\$5 / 1024")"
printf '%-48s %8.1f MB\n' "median peak RSS, bare window with text" "$(median "\$6 / 1024")"
printf '%-48s %8.1f MB\n' "median peak RSS, bare window with the menu bar" "$(median "\$7 / 1024")"
printf '%-48s %8.1f MB\n' "median peak RSS, vantrel" "$(median "\$8 / 1024")"
printf '%-48s %+8.1f MB\n' "median difference, vantrel - bare" "$(median "(\$8 - \$5) / 1024")"
printf '%-48s %+8.1f MB\n' "median difference, vantrel - menu bar" "$(median "(\$8 - \$7) / 1024")"
