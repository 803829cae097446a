#!/usr/bin/env bash
# --batch runs on the processors the process may use: under taskset on one processor it
# never has a thread beside its own; on two or more it shares a large input among them.
# The threads are counted from /proc while the batch reads the input.
#   batch_threads.sh <vantrel>
# shellcheck source=tests/cli/lib.sh
source "$(dirname "$0")/lib.sh"

# 1,000,000 readings with two decimals, seeded: a few hundred milliseconds of work.
awk 'BEGIN { srand(20261218); for (i = 0; i < 1000000; i++)
    printf "%.2f %.2f\n", 20 + 80 * rand(), 50 * rand() }' >"$WORK/readings"

# most_threads <command before the program>...: the most threads the batch had at once,
# and a failure noted unless it wrote a dew point for every line.
most_threads() {
    "$@" "$VANTREL" --batch "$WORK/readings" >"$WORK/out" 2>"$WORK/err" &
    local pid=$! most=0 tasks
    while kill -0 "$pid" 2>/dev/null; do
        tasks=("/proc/$pid/task/"*)
        [ "${#tasks[@]}" -le "$most" ] || most=${#tasks[@]}
    done
    wait "$pid" || note_failure "$* vantrel --batch: status $?, '$(head -c 200 "$WORK/err")'"
    [ "$(grep -c . "$WORK/out")" = 1000000 ] || note_failure "$* vantrel --batch: lines lost"
    echo "$most"
}

allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
first=${allowed%%[-,]*}
one=$(most_threads taskset -c "$first")
[ "$one" = 1 ] || note_failure "on processor $first alone the batch had $one threads, not 1"

processors=$(nproc)
if [ "$processors" -ge 2 ]; then
    all=$(most_threads)
    [[ $all -ge 2 && $all -le $processors ]] ||
        note_failure "on $processors processors the batch had $all threads at most"
    echo "most threads: $one on processor $first alone, $all on $processors processors"
else
    echo "one processor only: the batch had $one thread"
fi
finish "--batch follows the processors allowed"
