/*
 * Turns the argument list into one Request. A list that is empty or holds Qt options alone gives
 * the window at once; otherwise a single pass collects flags, column choices and plain values in a
 * Reading, along with the first problem met. The options are checked against each other, and the
 * values counted, after the pass has ended, since an option may come before or after those it
 * depends on. A problem at either stage yields a Misused request.
 */
#include "cli/Arguments.h"

#include "cli/Quoting.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace vantrel::cli {

namespace {

// Qt's options for every program and those of its X11 platform, as its QGuiApplication
// and QApplication read them; "-name value", "--name value" or "-name=value".
constexpr const char* QtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger", "name",    "title",
};
constexpr const char* QtOptionsAlone[] = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

// A dash followed by a digit or a point is no option, so "-5" can be a temperature without "--"
// before it. The cast keeps isalpha defined for bytes above 127.
bool IsOption(const std::string& argument) {
    if (argument.size() < 2 || argument[0] != '-')
        return false;
    return argument[1] == '-' || std::isalpha(static_cast<unsigned char>(argument[1])) != 0;
}

// The option's name without its dashes and without "=value".
std::string NameOf(const std::string& option) {
    // Without "=", find gives npos, and npos less the start is still long enough for substr to run
    // to the end. For "--rh=2" the start is 2 and "=" is at 4, which leaves "rh".
    const std::size_t start = option.compare(0, 2, "--") == 0 ? 2 : 1;
    return option.substr(start, option.find('=') - start);
}

bool Among(const std::string& name, const char* const* first, const char* const* last) {
    return std::find(first, last, name) != last;
}

bool TakesAValue(const std::string& option) {
    return Among(NameOf(option), std::begin(QtOptionsWithValue), std::end(QtOptionsWithValue));
}

// An option of Qt's lists; one that takes no value must come without "=value".
bool IsQtOption(const std::string& argument) {
    if (!IsOption(argument))
        return false;
    if (TakesAValue(argument))
        return true;
    return argument.find('=') == std::string::npos &&
           Among(NameOf(argument), std::begin(QtOptionsAlone), std::end(QtOptionsAlone));
}

// How many arguments a Qt option takes from `at` on, itself included; 0 if `at` is not one
// or lacks its value.
std::size_t QtOptionLength(const std::vector<std::string>& arguments, std::size_t at) {
    // "-platform xcb" counts 2, "-platform=xcb" counts 1, and "-platform" as the last argument
    // counts 0, which makes the list more than Qt's options alone.
    const std::string& option = arguments[at];
    if (!IsQtOption(option))
        return 0;
    if (!TakesAValue(option) || option.find('=') != std::string::npos)
        return 1;
    return at + 1 < arguments.size() ? 2 : 0;
}

// Qt's options alone, each with its value: the window's command line.
bool OnlyQtOptions(const std::vector<std::string>& arguments) {
    for (std::size_t at = 0; at < arguments.size();) {
        const std::size_t length = QtOptionLength(arguments, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

Request OfMode(Mode mode) {
    Request request;
    request.mode = mode;
    return request;
}

Request Misused(std::string problem) {
    Request request;
    request.mode = Mode::Misused;
    request.problem = std::move(problem);
    return request;
}

// The caller has already refused --batch together with --csv, so testing batch first hides
// nothing. Without a file name the input stays empty, which stands for standard input.
Request FromValues(bool batch, bool csv, const std::vector<std::string>& values) {
    Request request;
    if (batch || csv) {
        const char* form = batch ? "--batch" : "--csv";
        if (values.size() > 1)
            return Misused(std::string(form) + " reads one file at most");
        request.mode = batch ? Mode::Batch : Mode::Csv;
        if (!values.empty())
            request.input = values[0];
        return request;
    }
    if (values.size() != 2)
        return Misused(values.size() < 2 ? "two values are needed: RH and T"
                                         : "too many values: only RH and T are read");
    request.mode = Mode::Calculate;
    request.humidity = values[0];
    request.temperature = values[1];
    return request;
}

// The options that take a value, without their dashes; those after the first are --csv's.
constexpr const char* OptionsWithValue[] = {"decimal-mark", "rh", "t", "delimiter", "column-name"};

// Two dashes are required here because NameOf strips one as readily as two: "-rh" would otherwise
// pass as "--rh". It ends as an unknown option instead.
bool IsLongOption(const std::string& argument, const char* const* first, const char* const* last) {
    return argument.compare(0, 2, "--") == 0 && Among(NameOf(argument), first, last);
}

// The value of the option at `at`, which moves past it when it is the next argument;
// nothing when it is missing.
std::optional<std::string> ValueOf(const std::vector<std::string>& arguments, std::size_t& at) {
    // The next argument is taken whatever it looks like, so "--rh --help" names a column "--help"
    // and shows no help. "--rh=" gives an empty value, which is not the same as a missing one.
    const std::string& option = arguments[at];
    const std::size_t equals = option.find('=');
    if (equals != std::string::npos)
        return option.substr(equals + 1);
    if (at + 1 < arguments.size())
        return arguments[++at];
    return std::nullopt;
}

std::optional<char> DecimalMarkOf(const std::string& value, std::string& problem) {
    if (value == "." || value == ",")
        return value[0];
    problem = "option '--decimal-mark' takes '.' or ',', not " + Quoted(value);
    return std::nullopt;
}

std::optional<char> DelimiterOf(const std::string& value, std::string& problem) {
    if (value == "," || value == ";" || value == "|" || value == "\t")
        return value[0];
    if (value == "tab")
        return '\t';
    problem = "option '--delimiter' takes ',', ';', 'tab' or '|', not " + Quoted(value);
    return std::nullopt;
}

// Digits alone make a field number; a sign, a space or a letter makes the text a header name, and
// so does an empty value.
bool IsFieldNumber(const std::string& column) {
    return !column.empty() &&
           std::all_of(column.begin(), column.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What the arguments have said so far.
struct Reading {
    // csvOptions is set by each option that belongs to --csv, even when its value equals the
    // default, so that its use without --csv can be refused.
    bool batch = false, csv = false, csvOptions = false;
    std::optional<char> decimalMark;
    CsvRequest csvRequest;
    std::vector<std::string> values;
    std::string problem; // the first one found
};

void Note(Reading& reading, const std::string& problem) {
    if (reading.problem.empty())
        reading.problem = problem;
}

// Takes the option with a value at `at` into `reading`.
void TakeOptionWithValue(const std::vector<std::string>& arguments, std::size_t& at,
                         Reading& reading) {
    // The name must be read before ValueOf, which may move `at` on to the value.
    const std::string name = NameOf(arguments[at]);
    const std::optional<std::string> value = ValueOf(arguments, at);
    if (!value)
        return Note(reading, name == "decimal-mark"
                                 ? "option '--decimal-mark' needs a mark: '.' or ','"
                                 : "option '--" + name + "' needs a value");
    std::string problem;
    if (name == "decimal-mark") {
        if (const std::optional<char> mark = DecimalMarkOf(*value, problem))
            reading.decimalMark = mark;
        else
            Note(reading, problem);
        return;
    }
    reading.csvOptions = true;
    if (name == "rh" || name == "t") {
        std::optional<std::string>& column =
            name == "rh" ? reading.csvRequest.humidityColumn : reading.csvRequest.temperatureColumn;
        column = *value;
        if (IsFieldNumber(*value)) { // as a number: without its leading zeros
            // "007" becomes "7". "000" has no other digit and becomes "0", which is kept here and
            // refused later by IsFieldZero.
            const std::size_t digits = value->find_first_not_of('0');
            column = digits == std::string::npos ? "0" : value->substr(digits);
            // The length is measured once the zeros are gone: "0000000012" passes as "12", while
            // ten significant digits are refused. What is left is at most 999999999, which fits a
            // 32-bit integer.
            if (column->size() > 9)
                Note(reading, "option '--" + name + "': no table has field " + *value);
        }
    } else if (name == "column-name") {
        reading.csvRequest.columnName = *value;
    } else if (const std::optional<char> delimiter = DelimiterOf(*value, problem)) {
        reading.csvRequest.delimiter = delimiter;
    } else {
        Note(reading, problem);
    }
}

bool IsFieldZero(const std::optional<std::string>& column) {
    return column && IsFieldNumber(*column) && column->find_first_not_of('0') == std::string::npos;
}

// The problem with the options taken together, if any.
std::string ProblemOfTheWhole(const Reading& reading) {
    const CsvRequest& csv = reading.csvRequest;
    if (reading.batch && reading.csv)
        return "--batch and --csv are two forms: give one of them";
    if (reading.csvOptions && !reading.csv)
        return "--rh, --t, --delimiter, --column-name and --no-header go with --csv";
    if (reading.decimalMark && !reading.batch && !reading.csv && reading.values.empty())
        return "--decimal-mark goes with RH and T, with --batch or with --csv";
    // Without a header line there are no names to look up, so a column left unset is refused here
    // just like one given by name.
    if (reading.csv && !csv.header &&
        !(csv.humidityColumn && IsFieldNumber(*csv.humidityColumn) && csv.temperatureColumn &&
          IsFieldNumber(*csv.temperatureColumn)))
        return "with --no-header, --rh and --t must both be field numbers";
    if (IsFieldZero(csv.humidityColumn) || IsFieldZero(csv.temperatureColumn))
        return "the fields are numbered from 1";
    return {};
}

} // namespace

Request ReadArguments(const std::vector<std::string>& arguments) {
    // This has to come before the loop, which reports these same Qt options as a problem once
    // anything else stands beside them.
    if (OnlyQtOptions(arguments)) // none at all among them
        return Request{};
    Reading reading;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // After "--" this branch takes everything, so a second "--" is a value, and so is
        // "--help".
        if (optionsEnded || !IsOption(argument)) {
            reading.values.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            // Returns at once, dropping any problem noted so far; a mistake earlier on the line
            // does not hide the help.
            return OfMode(Mode::Help);
        } else if (argument == "--version") {
            return OfMode(Mode::Version);
        } else if (argument == "--batch") {
            reading.batch = true;
        } else if (argument == "--csv") {
            reading.csv = true;
        } else if (argument == "--no-header") {
            reading.csvOptions = true;
            reading.csvRequest.header = false;
        } else if (IsLongOption(argument, std::begin(OptionsWithValue),
                                std::end(OptionsWithValue))) {
            // Moves `at` past a value given as its own argument, so the loop does not read that
            // value again.
            TakeOptionWithValue(arguments, at, reading);
        } else {
            // The value of a misplaced Qt option, such as xcb after -platform, is then collected
            // as a plain value. That does no harm, as the noted problem ends the reading before
            // the values are counted.
            Note(reading, IsQtOption(argument)
                              ? "'" + argument + "' is an option of the window: it goes " +
                                    "without RH and T, with its value if it takes one"
                              : "unknown option '" + argument + "'");
        }
    }
    // An option's own problem goes first; the combination is judged when each option was sound by
    // itself.
    if (reading.problem.empty())
        reading.problem = ProblemOfTheWhole(reading);
    if (!reading.problem.empty())
        return Misused(reading.problem);
    Request request = FromValues(reading.batch, reading.csv, reading.values);
    // A Misused request from the value count carries its problem alone, with the other fields at
    // their defaults.
    if (request.mode != Mode::Misused) {
        request.decimalMark = reading.decimalMark;
        request.csv = reading.csvRequest;
    }
    return request;
}

} // namespace vantrel::cli
