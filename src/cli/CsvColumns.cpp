#include "cli/CsvColumns.h"

#include "cli/CsvRecords.h"
#include "cli/Quoting.h"

#include <algorithm>
#include <iterator>

namespace vantrel::cli::csv {

namespace {

// The names of each quantity, as the comparison makes them (lower case, one blank
// between words, no unit). Not "hr" alone, which is also an hour.
constexpr const char* HumidityNames[] = {
    "rh",
    "%rh",
    "rh%",
    "%hr",
    "hr%",
    "humidity",
    "relative humidity",
    "rel. humidity",
    "rel humidity",
    "air humidity",
    "humidité",
    "humidite",
    "humidité relative",
    "humidite relative",
    "rel. feuchte",
    "rel feuchte",
    "relative feuchte",
    "feuchte",
    "luftfeuchte",
    "luftfeuchtigkeit",
    "relative luftfeuchte",
    "relative luftfeuchtigkeit",
    "rel. luftfeuchte",
    "rel. luftfeuchtigkeit",
};
constexpr const char* TemperatureNames[] = {
    "t",
    "temp",
    "temp.",
    "temperature",
    "air temperature",
    "air temp",
    "température",
    "temperature de l'air",
    "température de l'air",
    "température air",
    "temperatur",
    "lufttemperatur",
};
// The units a name may carry, as the comparison makes them; none at all is one of them.
constexpr const char* HumidityUnits[] = {"", "%", "%rh", "% rh", "rh", "percent", "%hr"};
constexpr const char* TemperatureUnits[] = {"",      "°c",      "c",        "degc",
                                            "deg c", "celsius", "°celsius", "deg. c"};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// ASCII letters in lower case, blanks trimmed and runs of them made one.
std::string Normalised(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char c : Trimmed(text)) {
        if (IsBlank(c)) {
            blank = true;
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

struct NameAndUnit {
    std::string name, unit;
};

// The unit at the end in parentheses or brackets, or after the first comma, put aside.
NameAndUnit SplitUnit(const std::string& cell) {
    if (!cell.empty() && (cell.back() == ')' || cell.back() == ']')) {
        const char opening = cell.back() == ')' ? '(' : '[';
        const std::size_t open = cell.rfind(opening);
        if (open != std::string::npos)
            return {Normalised(cell.substr(0, open)),
                    Normalised(cell.substr(open + 1, cell.size() - open - 2))};
    }
    const std::size_t comma = cell.find(',');
    if (comma != std::string::npos)
        return {Normalised(cell.substr(0, comma)), Normalised(cell.substr(comma + 1))};
    return {Normalised(cell), ""};
}

template <std::size_t N> bool Among(const std::string& text, const char* const (&list)[N]) {
    return std::find(std::begin(list), std::end(list), text) != std::end(list);
}

const char* NameOf(Quantity quantity) {
    return quantity == Quantity::Humidity ? "the relative humidity" : "the temperature";
}

const char* OptionOf(Quantity quantity) {
    return quantity == Quantity::Humidity ? "--rh" : "--t";
}

std::string Listed(const std::vector<std::string>& cells) {
    std::string list;
    for (const std::string& cell : cells)
        list += (list.empty() ? "" : ", ") + Quoted(cell);
    return list;
}

bool IsFieldNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

char DetectDelimiter(std::string_view header) {
    std::size_t tabs = 0, semicolons = 0, commas = 0;
    bool quoted = false, closed = false, fieldStart = true;
    for (const char c : header) {
        if (quoted) {
            // A quote closes the field, or is the first of a doubled one, which the next
            // quote makes: it leaves the quotes and enters them again.
            quoted = c != '"';
            closed = !quoted;
            fieldStart = false;
            continue;
        }
        if (c == '"' && (fieldStart || closed)) {
            quoted = true;
            closed = false;
            continue;
        }
        closed = false;
        if (c == '\n')
            break; // the header's end
        tabs += c == '\t';
        semicolons += c == ';';
        commas += c == ',';
        fieldStart = c == '\t' || c == ';' || c == ',';
    }
    if (tabs >= semicolons && tabs >= commas && tabs > 0)
        return '\t';
    if (semicolons >= commas && semicolons > 0)
        return ';';
    return ',';
}

// Each field is read by a reader of its own, started where the field starts, so that the
// header is read once whatever its number of fields.
std::vector<std::string> HeaderCells(std::string_view header, char delimiter) {
    std::vector<std::string> cells;
    CellReader field(delimiter, 0, 0);
    for (const char c : WithoutByteOrderMark(header)) {
        field.Feed({&c, 1});
        if (field.FieldsEnded() > 0) { // c is the delimiter after the field
            cells.push_back(field.First().text);
            field = CellReader(delimiter, 0, 0);
        }
    }
    cells.push_back(field.First().text);
    return cells;
}

bool NamesQuantity(std::string_view cell, Quantity quantity) {
    const NameAndUnit split = SplitUnit(std::string(cell));
    if (quantity == Quantity::Humidity)
        return Among(split.name, HumidityNames) && Among(split.unit, HumidityUnits);
    return Among(split.name, TemperatureNames) && Among(split.unit, TemperatureUnits);
}

ColumnChoice ChooseColumn(const std::optional<std::string>& asked,
                          const std::vector<std::string>& header, Quantity quantity) {
    const std::string option = OptionOf(quantity);
    if (asked && IsFieldNumber(*asked)) {
        const std::size_t number = std::stoul(asked->substr(0, 9));
        if (asked->size() > 9 || (!header.empty() && number > header.size()))
            return {std::nullopt, option + " " + *asked + ": the header has " +
                                      std::to_string(header.size()) + " fields: " + Listed(header)};
        return {number - 1, {}};
    }
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const bool match = asked ? Normalised(header[i]) == Normalised(*asked)
                                 : NamesQuantity(header[i], quantity);
        if (match)
            matches.push_back(i);
    }
    if (matches.size() == 1)
        return {matches[0], {}};
    if (asked)
        return {std::nullopt,
                (matches.empty() ? "no column of the header is named " : "two columns are named ") +
                    Quoted(*asked) + ": " + Listed(header)};
    if (matches.empty())
        return {std::nullopt, std::string("no column of the header is ") + NameOf(quantity) + ": " +
                                  Listed(header) + "; name it with " + option};
    std::vector<std::string> candidates;
    for (const std::size_t i : matches)
        candidates.push_back(header[i]);
    return {std::nullopt, std::to_string(matches.size()) + " columns of the header could be " +
                              NameOf(quantity) + ": " + Listed(candidates) + "; name one with " +
                              option};
}

} // namespace vantrel::cli::csv
