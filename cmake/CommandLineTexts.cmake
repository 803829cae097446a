# Makes the command line's texts from their one description, src/cli/CommandLine.cmake,
# when the build is configured: nothing is run at build time, so a cross build makes them
# as a native one does. Sets:
#   VANTREL_CLI_USAGE         the usage, a line a form ("Usage: vantrel ...", "  or:  ...")
#   VANTREL_CLI_HELP          what the help writes after the usage
#   VANTREL_CLI_USAGE_CXX     VANTREL_CLI_USAGE as a C++ string literal
#   VANTREL_CLI_HELP_CXX      VANTREL_CLI_HELP as a C++ string literal
#   VANTREL_MAN_SYNOPSIS      the manual page's SYNOPSIS, in roff
#   VANTREL_MAN_OPTIONS       the manual page's options and the rule for them, in roff
# The description calls the functions below, in the order in which the help shows what
# they add. The texts may hold semicolons: they are never taken as CMake lists.

# The help's lines are at most this long, for a terminal of 80 columns; an option's text
# starts at this column.
set(_VANTREL_CLI_HELP_WIDTH 79)
set(_VANTREL_CLI_OPTION_COLUMN 20)

set(VANTREL_CLI_USAGE "")
set(VANTREL_CLI_HELP "")
set(VANTREL_MAN_SYNOPSIS "")
set(VANTREL_MAN_OPTIONS "")
set(_VANTREL_CLI_LAST_ADDED "")

# Text for roff: a backslash and "-" typed as they stand, `...` in bold, _..._ in italics,
# and no line taken for a request.
function(_vantrel_cli_roff text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" text "${text}")
    string(REGEX REPLACE "_([^_]*)_" "\\\\fI\\1\\\\fR" text "${text}")
    if(text MATCHES "^[.']")
        string(PREPEND text "\\&")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text for the help: `...` in double quotes, _..._ without its marks.
function(_vantrel_cli_plain text out)
    string(REGEX REPLACE "`([^`]*)`" "\"\\1\"" text "${text}")
    string(REGEX REPLACE "_([^_]*)_" "\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A form or an option in roff: the words typed as they stand in bold, those that stand for
# a value in italics, the brackets and bars in roman.
function(_vantrel_cli_roff_form form out)
    # A CMake list never splits inside square brackets, so they are put aside as words
    # are split, and given back after.
    string(REPLACE "[" "<open>" form "${form}")
    string(REPLACE "]" "<close>" form "${form}")
    string(REPLACE " " ";" words "${form}")
    set(roff "")
    foreach(word IN LISTS words)
        set(opening "")
        set(closing "")
        while(word MATCHES "^<open>")
            string(APPEND opening "[")
            string(SUBSTRING "${word}" 6 -1 word)
        endwhile()
        while(word MATCHES "<close>$")
            string(APPEND closing "]")
            string(REGEX REPLACE "<close>$" "" word "${word}")
        endwhile()
        string(REPLACE "-" "\\-" typed "${word}")
        if(word STREQUAL "" OR word STREQUAL "|")
            set(shown "${word}")
        elseif(word MATCHES "^-")
            set(shown "\\fB${typed}\\fR")
        else()
            set(shown "\\fI${typed}\\fR")
        endif()
        if(NOT roff STREQUAL "")
            string(APPEND roff " ")
        endif()
        string(APPEND roff "${opening}${shown}${closing}")
    endforeach()
    set(${out} "${roff}" PARENT_SCOPE)
endfunction()

# Breaks a text at its spaces into lines of at most the help's width: the first line
# starts with `start`, the others with `indent`.
function(_vantrel_cli_wrapped text start indent out)
    set(lines "")
    set(line "${start}")
    set(line_has_words FALSE)
    while(NOT text STREQUAL "")
        string(FIND "${text}" " " space)
        if(space EQUAL -1)
            set(word "${text}")
            set(text "")
        else()
            string(SUBSTRING "${text}" 0 ${space} word)
            math(EXPR after "${space} + 1")
            string(SUBSTRING "${text}" ${after} -1 text)
        endif()
        string(LENGTH "${line} ${word}" length)
        if(NOT line_has_words)
            string(APPEND line "${word}")
        elseif(length LESS_EQUAL _VANTREL_CLI_HELP_WIDTH)
            string(APPEND line " ${word}")
        else()
            string(APPEND lines "${line}\n")
            set(line "${indent}${word}")
        endif()
        set(line_has_words TRUE)
    endwhile()
    set(${out} "${lines}${line}\n" PARENT_SCOPE)
endfunction()

# A text as a C++ string literal, a line of the text a line of the literal.
function(_vantrel_cli_cxx_literal text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" "\\n\"\n    \"" text "${text}")
    set(${out} "    \"${text}\\n\"" PARENT_SCOPE)
endfunction()

# Adds a paragraph to the help, after a blank line.
function(_vantrel_cli_add_paragraph text)
    _vantrel_cli_wrapped("${text}" "" "" wrapped)
    set(VANTREL_CLI_HELP "${VANTREL_CLI_HELP}\n${wrapped}" PARENT_SCOPE)
    set(_VANTREL_CLI_LAST_ADDED paragraph PARENT_SCOPE)
endfunction()

# vantrel_cli_form(<form>): a way to start the program, for the usage and the SYNOPSIS.
function(vantrel_cli_form form)
    if(VANTREL_CLI_USAGE STREQUAL "")
        set(lead "Usage: ")
    else()
        set(lead "  or:  ")
        string(APPEND VANTREL_MAN_SYNOPSIS "\n.br\n")
    endif()
    _vantrel_cli_roff_form("${form}" roff)
    set(VANTREL_MAN_SYNOPSIS "${VANTREL_MAN_SYNOPSIS}\\fBvantrel\\fR ${roff}" PARENT_SCOPE)
    set(VANTREL_CLI_USAGE "${VANTREL_CLI_USAGE}${lead}vantrel ${form}\n" PARENT_SCOPE)
endfunction()

# vantrel_cli_help_text(<text>...): a paragraph of the help alone.
function(vantrel_cli_help_text)
    # A long text is written as several strings: joined here, never as a list.
    set(text "")
    math(EXPR last "${ARGC} - 1")
    foreach(index RANGE 0 ${last})
        string(APPEND text "${ARGV${index}}")
    endforeach()
    _vantrel_cli_add_paragraph("${text}")
    set(VANTREL_CLI_HELP "${VANTREL_CLI_HELP}" PARENT_SCOPE)
    set(_VANTREL_CLI_LAST_ADDED "${_VANTREL_CLI_LAST_ADDED}" PARENT_SCOPE)
endfunction()

# vantrel_cli_option(<option> <text>...): an option with what it does, in the help's list
# of options and in the manual page's OPTIONS. Options written one after the other make
# one list.
function(vantrel_cli_option option_form)
    # A long text is written as several strings: joined here, never as a list.
    set(text "")
    math(EXPR last "${ARGC} - 1")
    foreach(index RANGE 1 ${last})
        string(APPEND text "${ARGV${index}}")
    endforeach()
    _vantrel_cli_plain("${text}" plain)
    string(REPEAT " " ${_VANTREL_CLI_OPTION_COLUMN} indent)
    set(start "  ${option_form}")
    string(LENGTH "${start}" length)
    math(EXPR longest "${_VANTREL_CLI_OPTION_COLUMN} - 2")
    # A form too long for its column has a line of its own, and the text starts below it,
    # wrapped as if that line were not there.
    set(form_line "")
    if(length GREATER longest)
        set(form_line "${start}\n")
        set(start "${indent}")
    else()
        math(EXPR padding "${_VANTREL_CLI_OPTION_COLUMN} - ${length}")
        string(REPEAT " " ${padding} spaces)
        string(APPEND start "${spaces}")
    endif()
    _vantrel_cli_wrapped("${plain}" "${start}" "${indent}" wrapped)
    string(PREPEND wrapped "${form_line}")
    if(NOT _VANTREL_CLI_LAST_ADDED STREQUAL "option")
        string(PREPEND wrapped "\n")
    endif()
    _vantrel_cli_roff_form("${option_form}" tag)
    _vantrel_cli_roff("${text}" roff)
    set(VANTREL_CLI_HELP "${VANTREL_CLI_HELP}${wrapped}" PARENT_SCOPE)
    set(VANTREL_MAN_OPTIONS "${VANTREL_MAN_OPTIONS}.TP\n${tag}\n${roff}\n" PARENT_SCOPE)
    set(_VANTREL_CLI_LAST_ADDED option PARENT_SCOPE)
endfunction()

# vantrel_cli_rule(<text>...): a paragraph of the help that the manual page's OPTIONS
# have too, after the options.
function(vantrel_cli_rule)
    # A long text is written as several strings: joined here, never as a list.
    set(text "")
    math(EXPR last "${ARGC} - 1")
    foreach(index RANGE 0 ${last})
        string(APPEND text "${ARGV${index}}")
    endforeach()
    _vantrel_cli_plain("${text}" plain)
    _vantrel_cli_add_paragraph("${plain}")
    _vantrel_cli_roff("${text}" roff)
    set(VANTREL_CLI_HELP "${VANTREL_CLI_HELP}" PARENT_SCOPE)
    set(_VANTREL_CLI_LAST_ADDED "${_VANTREL_CLI_LAST_ADDED}" PARENT_SCOPE)
    set(VANTREL_MAN_OPTIONS "${VANTREL_MAN_OPTIONS}.PP\n${roff}\n" PARENT_SCOPE)
endfunction()

include(${PROJECT_SOURCE_DIR}/src/cli/CommandLine.cmake)

string(REGEX REPLACE "\n$" "" VANTREL_MAN_OPTIONS "${VANTREL_MAN_OPTIONS}")
_vantrel_cli_cxx_literal("${VANTREL_CLI_USAGE}" VANTREL_CLI_USAGE_CXX)
_vantrel_cli_cxx_literal("${VANTREL_CLI_HELP}" VANTREL_CLI_HELP_CXX)
