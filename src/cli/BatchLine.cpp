#include "BatchLine.h"

namespace vantrel::cli {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsSeparator(char c, char decimalMark) {
    return c == ';' || (c == ',' && decimalMark != ',');
}

LineFields TwoValues(std::string_view humidity, std::string_view temperature) {
    if (humidity.empty() || temperature.empty())
        return {LineFields::Kind::NotTwoValues, {}, {}};
    return {LineFields::Kind::Values, humidity, temperature};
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
    std::size_t separator = 0;
    while (separator < line.size() && !IsSeparator(line[separator], decimalMark))
        ++separator;
    if (separator < line.size()) {
        const std::string_view rest = line.substr(separator + 1);
        for (const char c : rest)
            if (IsSeparator(c, decimalMark))
                return {LineFields::Kind::NotTwoValues, {}, {}};
        return TwoValues(Trimmed(line.substr(0, separator)), Trimmed(rest));
    }
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    const std::string_view rest = Trimmed(line.substr(end));
    for (const char c : rest)
        if (IsBlank(c))
            return {LineFields::Kind::NotTwoValues, {}, {}};
    return TwoValues(line.substr(0, end), rest);
}

} // namespace vantrel::cli
