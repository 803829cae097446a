#include "cli/BatchLine.h"

namespace vantrel::cli {

namespace {

constexpr std::string_view Blanks = " \t";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

LineFields NotTwoValues() {
    return {LineFields::Kind::NotTwoValues, {}, {}};
}

// The two values around `at`, the first separator in the line: none of the same kind
// may follow, and neither value may be empty.
LineFields TwoValuesAround(std::string_view line, std::size_t at, std::string_view separators) {
    const std::string_view rest = Trimmed(line.substr(at + 1));
    if (rest.find_first_of(separators) != std::string_view::npos)
        return NotTwoValues();
    const std::string_view first = Trimmed(line.substr(0, at));
    if (first.empty() || rest.empty())
        return NotTwoValues();
    return {LineFields::Kind::Values, first, rest};
}

bool IsText(std::string_view line) {
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F)
            return false;
    }
    return true;
}

} // namespace

LineFields SplitLine(std::string_view line, char decimalMark) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (!IsText(line))
        return {LineFields::Kind::NotText, {}, {}};
    line = Trimmed(line);
    if (line.empty())
        return {};
    // A semicolon, or a comma where it is not the decimal mark; otherwise blanks. Blanks
    // around a separator are not part of the values, blanks inside a value are.
    const std::string_view separators = decimalMark == ',' ? ";" : ";,";
    if (const std::size_t at = line.find_first_of(separators); at != std::string_view::npos)
        return TwoValuesAround(line, at, separators);
    const std::size_t at = line.find_first_of(Blanks);
    if (at == std::string_view::npos)
        return NotTwoValues();
    return TwoValuesAround(line, at, Blanks);
}

} // namespace vantrel::cli
