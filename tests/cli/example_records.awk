# What the example readers (markdown_examples.awk, roff_examples.awk) write for
# examples.sh, one record a line, and the functions that write it:
#   block N          a block that starts on line N
#   command N TEXT   its line N begins with "$ "; TEXT is the rest
#   output TEXT      any other line of the block
#   error N WHY      the document cannot be read for examples
# A block's records are held until its end is found, so that a block left open writes
# only its error. Blocks without a command are left out.

function open_block(line_number) {
    start = line_number
    count = 0
    has_command = 0
}

function add_line(line_number, line) {
    if (substr(line, 1, 2) == "$ ") {
        lines[++count] = "command " line_number " " substr(line, 3)
        has_command = 1
    } else {
        lines[++count] = "output " line
    }
}

function close_block(    i) {
    if (!has_command)
        return
    print "block " start
    for (i = 1; i <= count; i++)
        print lines[i]
}
