#pragma once

// How one line of --batch input holds its two values.

#include <string_view>

namespace vantrel::cli {

struct LineFields {
    enum class Kind {
        Blank,        // empty, or blanks and tabs alone
        Values,       // humidity and temperature
        NotTwoValues, // fewer or more than two values
        NotText,      // a control character other than a tab (a NUL byte, say)
    };
    Kind kind = Kind::Blank;
    std::string_view humidity;
    std::string_view temperature;
};

// Splits a line (without its line break; a carriage return at its end is dropped) into
// RH and T. They are separated by a semicolon, or by a comma where the decimal mark is not
// the comma, with blanks or tabs around it allowed; otherwise by a run of blanks or tabs.
// Blanks and tabs before the first value and after the last are not part of them. A line
// with a control character other than a tab, or a carriage return elsewhere than at its
// end, is not text.
LineFields SplitLine(std::string_view line, char decimalMark);

} // namespace vantrel::cli
