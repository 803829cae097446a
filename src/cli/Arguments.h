#pragma once

// What the command line asks for. The program's own options, Qt's options (which start the
// window) and the values are told apart here; nothing runs.

#include <optional>
#include <string>
#include <vector>

namespace vantrel::cli {

enum class Mode {
    Window,    // no argument, or Qt's options alone: the window, as without a command line
    Calculate, // two values, RH and T
    Batch,     // --batch [FILE]
    Csv,       // --csv [OPTIONS] [FILE]
    Help,      // --help
    Version,   // --version
    Misused,   // anything else: `problem` says what
};

// What --csv is asked for beyond its input.
struct CsvRequest {
    std::optional<std::string> humidityColumn;    // --rh: a field number or a header name
    std::optional<std::string> temperatureColumn; // --t
    std::optional<char> delimiter;                // --delimiter
    std::string columnName = "Dew point";         // --column-name
    bool header = true;                           // --no-header clears it
};

struct Request {
    Mode mode = Mode::Window;
    std::string humidity;            // Calculate
    std::string temperature;         // Calculate
    std::string input;               // Batch, Csv: a file name; "-" or empty for standard input
    CsvRequest csv;                  // Csv
    std::optional<char> decimalMark; // Calculate, Batch, Csv: --decimal-mark, '.' or ','
    std::string problem;             // Misused
};

// Reads the arguments after the program's name. An argument that begins with "-" and a
// letter, or with "--", is an option; every other one, "-" alone and "-5" among them, is a
// value, and so is every argument after "--". --help and --version win over everything
// else, as in GNU programs. An option that takes a value (--decimal-mark, and --csv's
// --rh, --t, --delimiter and --column-name) takes the next argument, or what follows its
// "="; given twice, the last counts.
Request ReadArguments(const std::vector<std::string>& arguments);

} // namespace vantrel::cli
