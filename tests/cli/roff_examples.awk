# The examples of a manual page (.EX to .EE) that show a command, for examples.sh, in the
# records of example_records.awk (run with it): a block starts at its .EX. The lines are
# read as man shows them: the escapes that examples use become the characters they stand
# for, font changes vanish, and any other escape or a request inside a block is an error,
# not a guess.

function glyph(name) {
    if (name == "aq") return "'"
    if (name == "dq") return "\""
    if (name == "ga") return "`"
    if (name == "ha") return "^"
    if (name == "ti") return "~"
    if (name == "rs") return "\\"
    return ""
}

function unknown(what) {
    if (problem == "")
        problem = "the escape " what " is not read here"
}

# The text that man shows for a line of roff.
function shown(line,    text, c, name) {
    text = ""
    while (line != "") {
        c = substr(line, 1, 1)
        line = substr(line, 2)
        if (c != "\\") {
            text = text c
            continue
        }
        c = substr(line, 1, 1)
        line = substr(line, 2)
        if (c == "-") {
            text = text "-"
        } else if (c == "e") {
            text = text "\\"
        } else if (c == "&") {
            # nothing: a mark that what follows is text
        } else if (c == " " || c == "~") {
            text = text " "
        } else if (c == "\"") {
            break
        } else if (c == "(") {
            name = substr(line, 1, 2)
            line = substr(line, 3)
            if (glyph(name) == "")
                unknown("\\(" name)
            text = text glyph(name)
        } else if (c == "[" && index(line, "]") > 0) {
            name = substr(line, 1, index(line, "]") - 1)
            line = substr(line, index(line, "]") + 1)
            if (glyph(name) == "")
                unknown("\\[" name "]")
            text = text glyph(name)
        } else if (c == "f") {
            c = substr(line, 1, 1)
            if (c == "(")
                line = substr(line, 4)
            else if (c == "[")
                line = substr(line, index(line, "]") + 1)
            else
                line = substr(line, 2)
        } else if (c == "" && problem == "") {
            problem = "a backslash at the end of a line, which joins the next one, is not read here"
        } else {
            unknown("\\" c)
        }
    }
    return text
}

!in_example && /^\.EX([ \t]|$)/ {
    in_example = 1
    open_block(NR)
    next
}

in_example && /^\.EE([ \t]|$)/ {
    close_block()
    in_example = 0
    next
}

in_example && /^\.\\"/ {
    next
}

in_example && /^[.']/ {
    print "error " NR " a request inside an example: " $0
    next
}

in_example {
    problem = ""
    line = shown($0)
    if (problem != "")
        print "error " NR " " problem
    add_line(NR, line)
}

END {
    if (in_example)
        print "error " start " the example's .EX has no .EE"
}
