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
# each run; the timeout and GNU time processes are inside the timed interval of both
# programs alike. Peak RSS is GNU time's %M (kilobytes); CPU time is its user plus system
# time (%U + %S, 10 ms steps), which a busy machine disturbs less than the wall time.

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

run_env=(QT_QPA_PLATFORM="$platform" VANTREL_EXIT_AFTER_FIRST_PAINT=1 XDG_RUNTIME_DIR="$work")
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
    run_env+=(DISPLAY=":$(head -n1 "$work/display")")
fi

# Runs one program; sets run_us to its wall time in microseconds, run_kb to its peak RSS
# in kilobytes and run_cpu to its CPU time in seconds.
run_once() {
    local program=$1 start end status=0
    start=${EPOCHREALTIME/[.,]/}
    env "${run_env[@]}" timeout 30 /usr/bin/time -f "%M %U %S" -o "$work/usage" "$program" \
        >"$work/out" 2>&1 || status=$?
    end=${EPOCHREALTIME/[.,]/}
    if ((status != 0)); then
        cat "$work/out" >&2
        die "$program exited with $status (124: it did not quit after its first paint;" \
            "does it honour VANTREL_EXIT_AFTER_FIRST_PAINT?)"
    fi
    run_us=$((end - start))
    local usage
    usage=$(tail -n1 "$work/usage")
    read -r run_kb run_cpu < <(awk '{ print $1, $2 + $3 }' <<<"$usage")
}

run_once "$bare"
run_once "$vantrel"

echo "Start-up to first paint, platform $platform, $pairs pairs"
printf '%4s  %9s %9s %6s  %8s %8s  %8s %8s\n' pair "bare ms" "vant. ms" ratio \
    "bare MB" "vant. MB" "bare cpu" "vant.cpu"
: >"$work/pairs"
for ((i = 1; i <= pairs; i++)); do
    run_once "$bare"
    bare_us=$run_us bare_kb=$run_kb bare_cpu=$run_cpu
    run_once "$vantrel"
    vantrel_us=$run_us vantrel_kb=$run_kb vantrel_cpu=$run_cpu
    echo "$bare_us $vantrel_us $bare_kb $vantrel_kb $bare_cpu $vantrel_cpu" >>"$work/pairs"
    awk -v i="$i" -v b="$bare_us" -v v="$vantrel_us" -v bk="$bare_kb" -v vk="$vantrel_kb" \
        -v bc="$bare_cpu" -v vc="$vantrel_cpu" \
        'BEGIN { printf "%4d  %9.1f %9.1f %6.3f  %8.1f %8.1f  %8.0f %8.0f\n",
                 i, b / 1000, v / 1000, v / b, bk / 1024, vk / 1024, bc * 1000, vc * 1000 }'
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
bare_cpu_ms=$(awk '{ print $5 * 1000 }' "$work/pairs" | median)
vantrel_cpu_ms=$(awk '{ print $6 * 1000 }' "$work/pairs" | median)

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
        printf "%-36s %10.0f ms\n", "median CPU time, bare window", bc
        printf "%-36s %10.0f ms\n", "median CPU time, vantrel", vc
    }'
