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

bool IsOption(const std::string& argument) {
    if (argument.size() < 2 || argument[0] != '-')
        return false;
    return argument[1] == '-' || std::isalpha(static_cast<unsigned char>(argument[1])) != 0;
}

// The option's name without its dashes and without "=value".
std::string NameOf(const std::string& option) {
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

Request FromValues(bool batch, const std::vector<std::string>& values) {
    Request request;
    if (batch) {
        if (values.size() > 1)
            return Misused("--batch reads one file at most");
        request.mode = Mode::Batch;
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

constexpr const char* DecimalMarkOption = "--decimal-mark";

bool IsDecimalMarkOption(const std::string& argument) {
    return argument.compare(0, 2, "--") == 0 && NameOf(argument) == DecimalMarkOption + 2;
}

// The mark of --decimal-mark at `at`, which moves past its value when that is the next
// argument; nothing, with the problem said, when the value is missing or not a mark.
std::optional<char> ReadDecimalMark(const std::vector<std::string>& arguments, std::size_t& at,
                                    std::string& problem) {
    const std::string& option = arguments[at];
    const std::size_t equals = option.find('=');
    std::string value;
    if (equals != std::string::npos) {
        value = option.substr(equals + 1);
    } else if (at + 1 < arguments.size()) {
        value = arguments[++at];
    } else {
        problem = std::string("option '") + DecimalMarkOption + "' needs a mark: '.' or ','";
        return std::nullopt;
    }
    if (value == "." || value == ",")
        return value[0];
    problem =
        std::string("option '") + DecimalMarkOption + "' takes '.' or ',', not " + Quoted(value);
    return std::nullopt;
}

} // namespace

Request ReadArguments(const std::vector<std::string>& arguments) {
    if (OnlyQtOptions(arguments)) // none at all among them
        return Request{};
    bool batch = false;
    bool optionsEnded = false;
    std::optional<char> decimalMark;
    std::vector<std::string> values;
    Request misused;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (optionsEnded || !IsOption(argument)) {
            values.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            return OfMode(Mode::Help);
        } else if (argument == "--version") {
            return OfMode(Mode::Version);
        } else if (argument == "--batch") {
            batch = true;
        } else if (IsDecimalMarkOption(argument)) {
            std::string problem;
            if (const std::optional<char> mark = ReadDecimalMark(arguments, at, problem))
                decimalMark = mark;
            else if (misused.problem.empty())
                misused = Misused(problem);
        } else if (misused.problem.empty()) {
            misused = Misused(IsQtOption(argument)
                                  ? "'" + argument + "' is an option of the window: it goes " +
                                        "without RH and T, with its value if it takes one"
                                  : "unknown option '" + argument + "'");
        }
    }
    if (!misused.problem.empty())
        return misused;
    if (decimalMark && !batch && values.empty())
        return Misused(std::string(DecimalMarkOption) + " goes with RH and T, or with --batch");
    Request request = FromValues(batch, values);
    if (request.mode != Mode::Misused)
        request.decimalMark = decimalMark;
    return request;
}

} // namespace vantrel::cli
