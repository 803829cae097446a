#!/usr/bin/env bash
# --batch over many readings, in blocks shared out among threads, gives for every line
# exactly what the core gives for it on its own (batch_vectors).
#   batch_vectors.sh <vantrel> <batch_vectors>
# shellcheck source=tests/cli/lib.sh
source "$(dirname "$0")/lib.sh"
IFS=';' read -r -a RUN_TOOL <<<"${VANTREL_EMULATOR:-}"
"${RUN_TOOL[@]}" "$2" "$WORK/input" "$WORK/expected"
run "$WORK/input" --batch
[[ $STATUS == 0 && -z $ERR ]] || note_failure "status $STATUS, '$(head -c 300 "$WORK/err")'"
cmp "$WORK/out" "$WORK/expected" || note_failure "the output differs from the core's results"
finish "all $(wc -l <"$WORK/expected") readings as the core gives them"
