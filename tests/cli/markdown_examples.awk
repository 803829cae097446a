# The fenced blocks of a Markdown file that show a command, for examples.sh, in the
# records of example_records.awk (run with it): a block starts at its fence, and its lines
# are taken as they stand, less as many leading blanks as its fence has (a block inside a
# list).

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
    open_block(NR)
    next
}

fence != "" && closes($0) {
    close_block()
    fence = ""
    next
}

fence != "" {
    line = $0
    for (i = 0; i < length(indent) && substr(line, 1, 1) == " "; i++)
        line = substr(line, 2)
    add_line(NR, line)
}

END {
    if (fence != "")
        print "error " start " the block's fence is never closed"
}
