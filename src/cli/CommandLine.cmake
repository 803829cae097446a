# The command line's forms, options and help, written once: the build makes of them the
# usage and help that `vantrel` writes and the manual page's SYNOPSIS and OPTIONS
# (cmake/CommandLineTexts.cmake). The help shows them in the order written here.
#
# In a form or an option, a word that begins with "-" is typed as it stands, "[", "]"
# and "|" group and separate, and every other word stands for a value. In the texts of
# the options and of the rule, `...` is typed as it stands and _..._ stands for a value;
# the help's own texts are plain.

vantrel_cli_form("[qt-options]")
vantrel_cli_form("[--decimal-mark CHAR] [--] RH T")
vantrel_cli_form("--batch [--decimal-mark CHAR] [FILE]")
vantrel_cli_form("--csv [OPTIONS] [FILE]")
vantrel_cli_form("--help | --version")

vantrel_cli_help_text(
    "Computes the dew point of air, in degrees Celsius, from its relative humidity RH "
    "(per cent, 20 to 100) and its temperature T (degrees Celsius, 0 to 50), and writes "
    "it with two decimals. With no argument, or with Qt's options alone (such as "
    "-display), opens the window.")

vantrel_cli_option("--batch [FILE]"
    "reads _RH_ and _T_ from each line of _FILE_ (or of standard input, when _FILE_ is "
    "missing or `-`) and writes a dew point, or an empty line, for each line")
vantrel_cli_option("--csv [FILE]"
    "reads a table (comma, semicolon, tab or bar separated, as spreadsheets and data "
    "loggers export it) from _FILE_ or standard input and writes it back with a column "
    "added: the dew point of each record's humidity and temperature")
vantrel_cli_option("--rh COLUMN"
    "with `--csv`, the humidity's column: a field number (1 the first) or a header name; "
    "without it, the one header cell that names the humidity")
vantrel_cli_option("--t COLUMN" "with `--csv`, the temperature's column, in the same way")
vantrel_cli_option("--delimiter CHAR"
    "with `--csv`, `,`, `;`, `tab` or `|`; without it, the one of tab, `;` and `,` that "
    "the header holds most often (`,` with `--no-header`)")
vantrel_cli_option("--column-name NAME"
    "with `--csv`, the new column's name in the header (`Dew point` without it)")
vantrel_cli_option("--no-header"
    "with `--csv`, the first record is a reading too; `--rh` and `--t` are then numbers. "
    "The options of `--csv` are these five and `--decimal-mark`")
vantrel_cli_option("--decimal-mark CHAR"
    "reads and writes numbers with _CHAR_, `.` or `,`, rather than with the decimal mark "
    "of the numeric locale")
vantrel_cli_option("--help" "writes a short help on standard output and exits")
vantrel_cli_option("--version" "writes the version on standard output and exits")
vantrel_cli_option("--" "ends the options: every argument after it is a value")

# What ReadArguments (Arguments.h) takes for an option.
vantrel_cli_rule(
    "An argument that begins with `--`, or with `-` and a letter (a to z or A to Z), is "
    "an option. Every other one is a value, `-` alone, `-5` and `-.5` among them "
    "(`vantrel 65 -20` reports the temperature as out of range), and so is every "
    "argument after `--`.")

vantrel_cli_help_text(
    "Numbers are read and written with the decimal mark of the numeric locale (LC_ALL, "
    "LC_NUMERIC, LANG), or with the one that --decimal-mark gives; a locale that cannot "
    "be loaded is said, and '.' used. In --batch, RH and T are separated by blanks or "
    "tabs, by a semicolon, or by a comma where the comma is not the decimal mark.")
vantrel_cli_help_text(
    "A value that fails its check is reported with the window's message and the value, "
    "quoted; in --batch, after the input's name (- for standard input) and the line's "
    "number, as in 'vantrel: readings.txt:4: ...'.")
vantrel_cli_help_text(
    "In --csv, an empty cell is a reading not taken: its dew point is left empty, with no "
    "message. Every record is written back as it was read, with the delimiter and the dew "
    "point (or nothing, for a missing or bad reading) before its line end.")
vantrel_cli_help_text(
    "Exit status: 0 if every value was valid, 1 if a value or a line was not, 2 for a "
    "wrong command line or an input or output that failed.")
vantrel_cli_help_text("The manual page: man vantrel")
