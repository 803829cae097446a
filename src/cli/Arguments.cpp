#include "cli/Arguments.h"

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

} // namespace

Request ReadArguments(const std::vector<std::string>& arguments) {
    if (OnlyQtOptions(arguments)) // none at all among them
        return Request{};
    bool batch = false;
    bool optionsEnded = false;
    std::vector<std::string> values;
    Request misused;
    for (const std::string& argument : arguments) {
        if (optionsEnded || !IsOption(argument)) {
            values.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            return Request{Mode::Help, {}, {}, {}, {}};
        } else if (argument == "--version") {
            return Request{Mode::Version, {}, {}, {}, {}};
        } else if (argument == "--batch") {
            batch = true;
        } else if (misused.problem.empty()) {
            misused = Misused(IsQtOption(argument)
                                  ? "'" + argument + "' is an option of the window: it goes " +
                                        "without RH and T, with its value if it takes one"
                                  : "unknown option '" + argument + "'");
        }
    }
    if (!misused.problem.empty())
        return misused;
    return FromValues(batch, values);
}

} // namespace vantrel::cli
