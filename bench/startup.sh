#!/usr/bin/env bash
# Start-up time and peak memory of Vantrel against a bare Qt window (bench/BareWindow.cpp),
# from process start to the first painted main window.
#
#   bench/startup.sh [--offscreen] [build-dir] [pairs]
#
# build-dir defaults to "build" and must hold vantrel and bench/bare_window; pairs
# defaults to 15 (at least 10). Both programs run with VANTREL_EXIT_AFTER_FIRST_PAINT=1,
# which makes them end, without tearing down, once their window's first paint has been
# handled and has reached the window system; a run's wall time is the start-up to the
# first paint plus the process's exit. The runs alternate, bare then Vantrel, after one
# unmeasured warm-up run of each.
#
# By default the programs draw on their own Xvfb server (QT_QPA_PLATFORM=xcb), started
# here and stopped on exit; --offscreen uses Qt's offscreen platform and no X server.
#
# Wall time is taken with bash's EPOCHREALTIME (microseconds, the realtime clock) around
# each run, which bash starts itself, with no wrapper process in between; CPU time is the
# run's user plus system time from bash's "times" (milliseconds). Peak RSS is GNU time's
# %M (kilobytes), taken in runs of their own, so that GNU time's start stays out of the
# timed runs; the warm-up and the memory runs are bounded by timeout(1).

set -euo pipefail

platform=xcb
if [[ ${1:-} == --offscreen ]]; then
    platform=offscreen
    shift
fi
build_dir=${1:-build}
pairs=${2:-15}

die() {
    echo "startup.sh: $*" >&2
    exit 1
}

if ! [[ $pairs =~ ^[0-9]+$ ]] || ((pairs < 10)); then
    die "pairs must be a whole number of at least 10"
fi
bare=$build_dir/bench/bare_window
vantrel=$build_dir/vantrel
[[ -x $bare ]] || die "$bare not found: build the bare_window target"
[[ -x $vantrel ]] || die "$vantrel not found: build the vantrel target"
[[ -x /usr/bin/time ]] || die "GNU time is missing: apt-get install -y time"
if [[ $platform == xcb ]]; then
    command -v Xvfb >/dev/null || die "Xvfb is missing: apt-get install -y xvfb"
fi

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

export QT_QPA_PLATFORM=$platform VANTREL_EXIT_AFTER_FIRST_PAINT=1 XDG_RUNTIME_DIR=$work
if [[ $platform == xcb ]]; then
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
    export DISPLAY
fi

failed() {
    cat "$work/out" >&2
    die "$1 exited with $2 (124: it did not quit after its first paint;" \
        "does it honour VANTREL_EXIT_AFTER_FIRST_PAINT?)"
}

# Sets children_us to the CPU time, in microseconds, that the shell's finished children
# have used so far. It runs in the shell itself: a subshell would count its own children.
children_cpu() {
    local times_lines line
    times >"$work/times"
    mapfile -t times_lines <"$work/times"
    line=${times_lines[1]} # the children's user and system time: "0m0.061s 0m0.020s"
    children_us=0
    while [[ $line =~ ([0-9]+)m([0-9]+)[.,]([0-9]+)s(.*) ]]; do
        children_us=$((children_us + BASH_REMATCH[1] * 60000000 + BASH_REMATCH[2] * 1000000 +
            10#${BASH_REMATCH[3]} * 10 ** (6 - ${#BASH_REMATCH[3]})))
        line=${BASH_REMATCH[4]}
    done
}

# Times one run; sets run_us to its wall time and run_cpu_us to its CPU time.
time_once() {
    local program=$1 start end status=0 cpu_before
    children_cpu
    cpu_before=$children_us
    start=${EPOCHREALTIME/[.,]/}
    "$program" >"$work/out" 2>&1 || status=$?
    end=${EPOCHREALTIME/[.,]/}
    ((status == 0)) || failed "$program" "$status"
    run_us=$((end - start))
    children_cpu
    run_cpu_us=$((children_us - cpu_before))
}

# Measures one run's peak RSS; sets run_kb.
rss_once() {
    local program=$1 status=0
    timeout 30 /usr/bin/time -f %M -o "$work/rss" "$program" >"$work/out" 2>&1 || status=$?
    ((status == 0)) || failed "$program" "$status"
    run_kb=$(tail -n1 "$work/rss")
}

# The warm-up also checks, under timeout(1), that both programs end after their first paint.
rss_once "$bare"
rss_once "$vantrel"

echo "Start-up to first paint, platform $platform, $pairs pairs"
printf '%4s  %9s %9s %6s  %8s %8s  %8s %8s\n' pair "bare ms" "vant. ms" ratio \
    "bare MB" "vant. MB" "bare cpu" "vant.cpu"
: >"$work/pairs"
for ((i = 1; i <= pairs; i++)); do
    time_once "$bare"
    bare_us=$run_us bare_cpu=$run_cpu_us
    time_once "$vantrel"
    vantrel_us=$run_us vantrel_cpu=$run_cpu_us
    rss_once "$bare"
    bare_kb=$run_kb
    rss_once "$vantrel"
    vantrel_kb=$run_kb
    echo "$bare_us $vantrel_us $bare_kb $vantrel_kb $bare_cpu $vantrel_cpu" >>"$work/pairs"
    awk -v i="$i" -v b="$bare_us" -v v="$vantrel_us" -v bk="$bare_kb" -v vk="$vantrel_kb" \
        -v bc="$bare_cpu" -v vc="$vantrel_cpu" \
        'BEGIN { printf "%4d  %9.1f %9.1f %6.3f  %8.1f %8.1f  %8.1f %8.1f\n",
                 i, b / 1000, v / 1000, v / b, bk / 1024, vk / 1024, bc / 1000, vc / 1000 }'
done

# The median of one column of the pairs file.
median() {
    LC_ALL=C sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
bare_ms=$(awk '{ print $1 / 1000 }' "$work/pairs" | median)
vantrel_ms=$(awk '{ print $2 / 1000 }' "$work/pairs" | median)
pair_ratio=$(awk '{ print $2 / $1 }' "$work/pairs" | median)
bare_mb=$(awk '{ print $3 / 1024 }' "$work/pairs" | median)
vantrel_mb=$(awk '{ print $4 / 1024 }' "$work/pairs" | median)
bare_cpu_ms=$(awk '{ print $5 / 1000 }' "$work/pairs" | median)
vantrel_cpu_ms=$(awk '{ print $6 / 1000 }' "$work/pairs" | median)

echo
awk -v b="$bare_ms" -v v="$vantrel_ms" -v r="$pair_ratio" -v bm="$bare_mb" -v vm="$vantrel_mb" \
    -v bc="$bare_cpu_ms" -v vc="$vantrel_cpu_ms" \
    'BEGIN {
        printf "%-36s %10.1f ms\n", "median time, bare window", b
        printf "%-36s %10.1f ms\n", "median time, vantrel", v
        printf "%-36s %10.3f\n", "ratio of medians, vantrel/bare", v / b
        printf "%-36s %10.3f\n", "median of pair ratios, vantrel/bare", r
        printf "%-36s %10.1f MB\n", "median peak RSS, bare window", bm
        printf "%-36s %10.1f MB\n", "median peak RSS, vantrel", vm
        printf "%-36s %+10.1f MB\n", "difference, vantrel - bare", vm - bm
        printf "%-36s %10.1f ms\n", "median CPU time, bare window", bc
        printf "%-36s %10.1f ms\n", "median CPU time, vantrel", vc
    }'
