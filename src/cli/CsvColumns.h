#pragma once

// Which columns of a table hold the relative humidity and the temperature, and which
// delimiter separates its fields: told from its header, or as the user names them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli::csv {

// The delimiter a header is written with: of tab, ";" and ",", the one that occurs most
// often outside quotes up to the first line feed outside them; a tie goes to tab, then
// ";", then ",".
char DetectDelimiter(std::string_view header);

// The cells of a header record, as its fields hold them.
std::vector<std::string> HeaderCells(std::string_view header, char delimiter);

enum class Quantity { Humidity, Temperature };

// Whether a header cell names the quantity: the cell is compared, ASCII letters in lower
// case, its blanks trimmed and runs of them made one, and its unit put aside (one in
// parentheses or brackets at its end, or after its first comma), with the names of the
// quantity (CsvColumns.cpp), in English, French and German; the unit put aside must be
// one of the quantity's, or none.
bool NamesQuantity(std::string_view cell, Quantity quantity);

// A column asked for (--rh, --t) or told from the header: the field's number from 0, or
// why it cannot be told.
struct ColumnChoice {
    std::optional<std::size_t> field;
    std::string problem;
};

// `asked` is the option's value: a field number when it is digits only (1 the first),
// else a header name, matched after trimming blanks, ASCII letter case ignored. Without
// it, exactly one header cell must name the quantity.
ColumnChoice ChooseColumn(const std::optional<std::string>& asked,
                          const std::vector<std::string>& header, Quantity quantity);

} // namespace vantrel::cli::csv
