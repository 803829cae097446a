# The fenced blocks of a Markdown file that show a command, for examples.sh, one record a
# line:
#   block N          a block whose fence is on line N
#   command N TEXT   its line N begins with "$ "; TEXT is the rest
#   output TEXT      any other line of the block, as it stands
#   error N WHY      the file cannot be read for examples
# A block's lines lose as many leading blanks as its fence has (a block inside a list).
# Blocks without a command are left out.

function flush(    i) {
    if (!has_command)
        return
    print "block " start
    for (i = 1; i <= count; i++)
        print lines[i]
}

function closes(line,    rest) {
    rest = line
    sub(/^ +/, "", rest)
    if (substr(rest, 1, length(fence)) != fence)
        return 0
    rest = substr(rest, length(fence) + 1)
    return rest ~ ("^" substr(fence, 1, 1) "* *$")
}

fence == "" && match($0, /^ *(```+|~~~+)/) {
    opening = substr($0, RSTART, RLENGTH)
    indent = opening
    sub(/[`~]+$/, "", indent)
    fence = substr(opening, length(indent) + 1)
    # An opening fence of backticks has none in its information string.
    if (substr(fence, 1, 1) == "`" && index(substr($0, RLENGTH + 1), "`") > 0) {
        fence = ""
        next
    }
    start = NR
    count = 0
    has_command = 0
    next
}

fence != "" && closes($0) {
    flush()
    fence = ""
    next
}

fence != "" {
    line = $0
    for (i = 0; i < length(indent) && substr(line, 1, 1) == " "; i++)
        line = substr(line, 2)
    if (substr(line, 1, 2) == "$ ") {
        lines[++count] = "command " NR " " substr(line, 3)
        has_command = 1
    } else {
        lines[++count] = "output " line
    }
}

END {
    if (fence != "")
        print "error " start " the block's fence is never closed"
}
