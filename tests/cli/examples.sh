#!/usr/bin/env bash
# The examples that the documents show run and write exactly what they show.
#   examples.sh <vantrel> <document>...
# A document is Markdown (*.md: its fenced blocks) or a manual page (*.1, *.1.in: its
# .EX/.EE blocks). In a block, a line that begins with "$ " is a command, and the lines
# after it, up to the next command or the block's end, are what it writes as a terminal
# shows it: standard output and standard error merged in the order written, byte for
# byte (the program writes them in the same order on every run: a batch writes each
# block's dew points, then its messages). A command that ends in "|", "&&" or "\"
# goes on to the next line (a "> " prompt there is left out).
#
# A block is an example when one of its commands runs vantrel (first in it or in a part
# of a pipeline or a list, after any VAR=value) and some command of it shows output;
# other blocks (installing, building) are skipped. An example's commands run in order
# in one shell, in an empty folder of their own, so that one may make a file that the
# next reads; the input is empty, the locale the C one unless the command names its own
# (LC_ALL is unset so that LC_NUMERIC=... takes effect), and no display is named. The
# built program is first on the PATH. A document in which no example is found fails,
# so that a change of its format cannot skip them all.
# shellcheck source=tests/cli/lib.sh
source "$(dirname "$0")/lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
shift
[ $# -gt 0 ] || { echo "usage: examples.sh <vantrel> <document>..." >&2; exit 2; }

VANTREL_IN_COMMAND='(^|[|;&({]|\$\()[[:space:]]*([A-Za-z_][A-Za-z0-9_]*=[^[:space:]]*[[:space:]]+)*vantrel([[:space:]]|$)'
GOES_ON='(\||&&|\\)[[:space:]]*$'

# The folder to put first on the PATH: the program's own, or, under an emulator, one with
# a script of the program's name that runs it there.
program_folder() {
    if [ -z "${VANTREL_EMULATOR:-}" ]; then
        (cd "$(dirname "$VANTREL")" && pwd)
        return
    fi
    mkdir -p "$WORK/bin"
    {
        echo '#!/usr/bin/env bash'
        printf 'exec'
        printf ' %q' "${RUN_VANTREL[@]}"
        echo ' "$@"'
    } >"$WORK/bin/vantrel"
    chmod +x "$WORK/bin/vantrel"
    echo "$WORK/bin"
}

reader_of() {
    case $1 in
    *.md) echo "$HERE/markdown_examples.awk" ;;
    *.[1-9] | *.[1-9].in) echo "$HERE/roff_examples.awk" ;;
    *) return 1 ;;
    esac
}

# A file's lines for a message, with its end made visible.
quoted() {
    if [ ! -s "$1" ]; then
        echo "    (nothing)"
        return
    fi
    sed 's/^/    |/' "$1"
    [ -z "$(tail -c 1 "$1")" ] || printf '\n    (no line break at the end)\n'
}

# The block being read: its commands, the line of each, and what each shows.
new_block() {
    BLOCK_AT=$1
    COMMANDS=()
    COMMAND_AT=()
    SHOWN=()
}

add_command() {
    COMMAND_AT+=("$1")
    COMMANDS+=("$2")
    SHOWN+=("")
}

# A line after a command: the command's own next line, or what it writes.
add_line() {
    local last=$((${#COMMANDS[@]} - 1)) line=$1
    [ "$last" -ge 0 ] || return 0 # text before the block's first command
    if [ -z "${SHOWN[last]}" ] && [[ ${COMMANDS[last]} =~ $GOES_ON ]]; then
        line=${line#> }
        COMMANDS[last]+=$'\n'"$line"
    else
        SHOWN[last]+="$line"$'\n'
    fi
}

is_example() {
    local command shown runs=no shows=no
    for command in "${COMMANDS[@]}"; do
        [[ $command =~ $VANTREL_IN_COMMAND ]] && runs=yes
    done
    for shown in "${SHOWN[@]}"; do
        [ -n "$shown" ] && shows=yes
    done
    [ $runs = yes ] && [ $shows = yes ]
}

# Runs the block's commands in one shell and compares what each writes with what the
# document shows.
run_block() {
    local document=$1 runs folder i
    EXAMPLES=$((EXAMPLES + 1))
    runs=$WORK/runs-$EXAMPLES
    folder=$WORK/example-$EXAMPLES
    mkdir "$runs" "$folder"
    for i in "${!COMMANDS[@]}"; do
        printf '{ %s\n} </dev/null >%q 2>&1\n' "${COMMANDS[i]}" "$runs/$i"
    done >"$runs/script"
    (
        cd "$folder" || exit 1
        # shellcheck disable=SC2046 # the names of the locale's variables, one a word
        unset LC_ALL LANGUAGE DISPLAY WAYLAND_DISPLAY $(compgen -e | grep '^LC_' || true)
        export LANG=C HOME="$folder" PATH="$PROGRAM_FOLDER:$PATH"
        bash --norc --noprofile "$runs/script" || true
    ) 2>"$runs/shell"
    for i in "${!COMMANDS[@]}"; do
        printf '%s' "${SHOWN[i]}" >"$runs/$i.shown"
        [ -e "$runs/$i" ] || : >"$runs/$i"
        if cmp -s "$runs/$i.shown" "$runs/$i"; then
            echo "$document:${COMMAND_AT[i]}: as shown: \$ ${COMMANDS[i]}"
        else
            note_failure "$document:${COMMAND_AT[i]}: \$ ${COMMANDS[i]}
  expected (what $document shows):
$(quoted "$runs/$i.shown")
  actual (what the command wrote):
$(quoted "$runs/$i")"
        fi
    done
    [ ! -s "$runs/shell" ] || note_failure "$document:$BLOCK_AT: the shell: $(cat "$runs/shell")"
}

end_block() {
    local document=$1
    [ ${#COMMANDS[@]} -gt 0 ] || return 0
    if is_example; then
        run_block "$document"
        FOUND=$((FOUND + 1))
    else
        echo "$document:$BLOCK_AT: skipped, not an example of vantrel with its output"
    fi
}

run_examples_of() {
    local document=$1 reader record kind rest
    FOUND=0
    if ! reader=$(reader_of "$document"); then
        note_failure "$document: neither Markdown (.md) nor a manual page (.1, .1.in)"
        return
    fi
    if ! awk -f "$HERE/example_records.awk" -f "$reader" "$document" >"$WORK/records"; then
        note_failure "$document: its examples cannot be read"
        return
    fi
    new_block 0
    while IFS= read -r record; do
        kind=${record%% *}
        rest=${record#"$kind"}
        rest=${rest# }
        case $kind in
        block)
            end_block "$document"
            new_block "$rest"
            ;;
        command) add_command "${rest%% *}" "${rest#* }" ;;
        output) add_line "$rest" ;;
        error) note_failure "$document:${rest%% *}: ${rest#* }" ;;
        esac
    done <"$WORK/records"
    end_block "$document"
    [ "$FOUND" -gt 0 ] || note_failure "$document: no example found: a block with a command" \
        "\"\$ vantrel ...\" (or one that pipes into vantrel) and the output after it"
}

PROGRAM_FOLDER=$(program_folder)
EXAMPLES=0
for document in "$@"; do
    run_examples_of "$document"
done
finish "the $EXAMPLES examples of $# documents as shown"
