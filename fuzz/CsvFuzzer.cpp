// Any table through --csv, with the options its first five bytes choose; the rest is the
// table. The fuzzer reads the table itself with a small reader of its own, and holds the
// output against what that reading says: when the columns cannot be told (status 2)
// nothing is written; otherwise every record is written back byte for byte, then (a
// blank line aside) the delimiter and the new field: the column name for the header, the
// dew point `vantrel RH T` gives for the record's two cells, or nothing for a missing
// cell or a bad record; then the record's own line end. Every bad record has one error
// line, "vantrel: fuzz:N: " and why, N the line it starts on, in input order; the status
// is 1 when there is one, 0 otherwise.
//
// The five bytes:
//   0  bits 0-2 the delimiter: detected, ',', ';', tab, '|', detected, ',', ';';
//      bit 3 the decimal mark, '.' or ','; bits 4-6 the columns (ColumnChoices)
//   1  the new column's name (ColumnNames), some of which need quotes
//   2  bits 5-7 all set: the table is stretched (Stretched): a piece of it is repeated
//      over exactly 40 KiB (enough records for several threads), or over two bytes less
//      than one, two or three times the reader's 1 MiB buffer (a record longer than the
//      buffer, streamed, its end near a buffer's end); bits 0-1 choose the reach
//   3  the offset of the repeated piece in the table
//   4  the piece's length, less one
// The stretch is how those paths are reached: libFuzzer's -max_len keeps the inputs
// themselves small. A stretched table with more than MostLineFeeds line feeds is not
// run: a dew point is slow under the sanitizers, and such a table could ask for 500,000.

#include "cli/Csv.h"
#include "cli/CsvColumns.h"
#include "core/Calculation.h"
#include "core/DecimalMark.h"
#include "core/FloatingPoint.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

using vantrel::cli::CsvRequest;
using vantrel::cli::csv::Quantity;

constexpr std::size_t BufferBytes = std::size_t{1} << 20; // the reader's block
constexpr std::size_t LongestCell = 4096;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

void Require(bool condition) {
    if (!condition)
        std::abort();
}

int FileHolding(const std::string& bytes) {
    const int file = memfd_create("table", MFD_CLOEXEC);
    if (file < 0 || write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::abort();
    lseek(file, 0, SEEK_SET);
    return file;
}

std::string ContentsOf(int file) {
    std::string contents(static_cast<std::size_t>(lseek(file, 0, SEEK_END)), '\0');
    if (pread(file, contents.data(), contents.size(), 0) != static_cast<ssize_t>(contents.size()))
        std::abort();
    close(file);
    return contents;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// Whether `text` holds `part` at `at`.
bool HasAt(const std::string& text, std::size_t at, std::string_view part) {
    return at <= text.size() && std::string_view(text).substr(at, part.size()) == part;
}

// ---- What the first bytes choose

struct ColumnsAsked {
    bool header;
    const char* humidity; // --rh, or none
    const char* temperature;
};

constexpr ColumnsAsked ColumnChoices[] = {
    {true, nullptr, nullptr}, {true, nullptr, nullptr}, {true, "1", "2"},  {true, "2", "3"},
    {true, "RH", " t"},       {false, "1", "2"},        {false, "2", "1"}, {false, "3", "1"},
};
constexpr char DelimiterChoices[] = {0, ',', ';', '\t', '|', 0, ',', ';'};
constexpr const char* ColumnNames[] = {"Dew point", "Taupunkt; °C", "Td \"°C\"", "Td\t°C",
                                       "Dew point,\r\nC"};
constexpr std::size_t OptionBytes = 5;

struct Run {
    CsvRequest request;
    char mark;
    std::string table;
};

constexpr std::size_t Reaches[] = {std::size_t{40} << 10, BufferBytes - 2, 2 * BufferBytes - 2,
                                   3 * BufferBytes - 2};
constexpr std::size_t MostLineFeeds = 8192;

// The table with the piece the option bytes give repeated over the reach they choose, the
// last copy cut short.
std::string Stretched(const std::string& table, const std::uint8_t* options) {
    const std::size_t offset = options[3];
    const std::size_t length = std::size_t{options[4]} + 1;
    if ((options[2] & 0xE0u) != 0xE0u || offset + length > table.size())
        return table;
    const std::size_t reach = Reaches[options[2] & 3u];
    const std::string piece = table.substr(offset, length);
    std::string stretched = table.substr(0, offset);
    stretched.reserve(table.size() + reach);
    while (stretched.size() + length <= offset + reach)
        stretched += piece;
    stretched.append(piece, 0, offset + reach - stretched.size());
    stretched.append(table, offset + length, std::string::npos);
    return stretched;
}

Run RunOf(const std::uint8_t* data, std::size_t size) {
    Run run;
    const ColumnsAsked& columns = ColumnChoices[(data[0] >> 4) & 7u];
    run.request.header = columns.header;
    if (columns.humidity != nullptr)
        run.request.humidityColumn = columns.humidity;
    if (columns.temperature != nullptr)
        run.request.temperatureColumn = columns.temperature;
    if (const char delimiter = DelimiterChoices[data[0] & 7u]; delimiter != 0)
        run.request.delimiter = delimiter;
    run.mark = (data[0] & 8u) != 0 ? ',' : '.';
    run.request.columnName = ColumnNames[data[1] % std::size(ColumnNames)];
    const std::string table(reinterpret_cast<const char*>(data) + OptionBytes, size - OptionBytes);
    run.table = Stretched(table, data);
    return run;
}

// ---- The fuzzer's own reading of the table

struct TableRecord {
    std::size_t begin, length; // its bytes in the table, without its line end
    std::string_view lineEnd;  // "\n", "\r\n", or nothing at the table's end
    std::uint64_t line;        // where it starts, from 1
    bool blank;        // spaces at most before its line end (and tabs where they do not delimit),
                       // a byte-order mark aside
    bool unterminated; // the table ends inside a quoted field
    std::vector<std::string> fields; // quotes taken off, doubled ones made one
};

// One field from `at`, which ends on the delimiter, a line feed or the table's end.
std::size_t ReadField(const std::string& table, std::size_t at, char delimiter, std::string& field,
                      bool& unterminated) {
    if (at < table.size() && table[at] == '"') {
        for (++at;;) {
            const std::size_t quote = table.find('"', at);
            if (quote == std::string::npos) {
                field.append(table, at, std::string::npos);
                unterminated = true;
                return table.size();
            }
            field.append(table, at, quote - at);
            at = quote + 1;
            if (at == table.size() || table[at] != '"')
                break; // closed: what follows up to the delimiter belongs to the field
            field += '"';
            ++at;
        }
    }
    const std::size_t stop = table.find_first_of(std::string{delimiter, '\n'}, at);
    const std::size_t end = stop == std::string::npos ? table.size() : stop;
    field.append(table, at, end - at);
    return end;
}

// Whether the record's bytes from `from` on are a blank line: spaces, and tabs where they
// do not delimit the fields, or nothing.
bool IsBlankLine(const std::string& table, const TableRecord& record, std::size_t from,
                 char delimiter) {
    const std::string_view text(table.data() + from, record.begin + record.length - from);
    return text.find_first_not_of(delimiter == '\t' ? " " : " \t") == std::string_view::npos;
}

// The record that starts at `at`, which moves past its line end. The first record's
// byte-order mark is part of its bytes but not of its first field.
TableRecord ReadRecord(const std::string& table, std::size_t& at, std::uint64_t line,
                       char delimiter) {
    TableRecord record{at, 0, {}, line, false, false, {}};
    if (at == 0 && table.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0)
        at = ByteOrderMark.size();
    const std::size_t fieldsBegin = at;
    while (true) {
        std::string& field = record.fields.emplace_back();
        at = ReadField(table, at, delimiter, field, record.unterminated);
        if (at == table.size()) {
            record.length = at - record.begin;
            record.blank = IsBlankLine(table, record, fieldsBegin, delimiter);
            return record;
        }
        if (table[at] == '\n')
            break;
        ++at; // the delimiter
    }
    // A CR before the line feed outside quotes makes the line end CR LF.
    const bool crlf = at > record.begin && table[at - 1] == '\r';
    if (crlf)
        record.fields.back().pop_back();
    record.length = at - record.begin - (crlf ? 1 : 0);
    record.lineEnd = crlf ? "\r\n" : "\n";
    record.blank = IsBlankLine(table, record, fieldsBegin, delimiter);
    ++at;
    return record;
}

std::uint64_t LineBreaksIn(const std::string& table, const TableRecord& record) {
    std::uint64_t breaks = 0;
    for (std::size_t i = record.begin; i < record.begin + record.length; ++i)
        breaks += table[i] == '\n';
    return breaks + (record.lineEnd.empty() ? 0 : 1);
}

TableRecord HeaderOf(const std::string& table, char delimiter) {
    std::size_t at = 0;
    return ReadRecord(table, at, 1, delimiter);
}

// ---- The columns

// Blanks trimmed, ASCII letters in lower case.
std::string Folded(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::string folded;
    for (const char c : text)
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return folded;
}

// The field (from 0) of a column asked for by number or name, or, when none is asked
// for, the one header cell that names the quantity; nothing when there is no such one.
// Which names name a quantity is the word list's business (NamesQuantity); what the
// table's reader does with the columns is what is held here. A header cell, like any
// cell, is held to its first LongestCell bytes.
std::optional<std::size_t> ColumnOf(const char* asked, const std::vector<std::string>& header,
                                    Quantity quantity) {
    if (asked != nullptr && IsDigits(asked)) {
        const std::size_t number = std::stoul(asked);
        return number <= header.size() ? std::optional(number - 1) : std::nullopt;
    }
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view cell = std::string_view(header[i]).substr(0, LongestCell);
        const bool match = asked != nullptr ? Folded(cell) == Folded(asked)
                                            : vantrel::cli::csv::NamesQuantity(cell, quantity);
        if (match && found)
            return std::nullopt;
        if (match)
            found = i;
    }
    return found;
}

struct Fields {
    std::size_t humidity, temperature;
};

std::optional<Fields> ColumnsOf(const CsvRequest& request, const TableRecord& header) {
    if (!request.header)
        return Fields{std::stoul(*request.humidityColumn) - 1,
                      std::stoul(*request.temperatureColumn) - 1};
    const auto asked = [](const std::optional<std::string>& column) {
        return column ? column->c_str() : nullptr;
    };
    const std::optional<std::size_t> humidity =
        ColumnOf(asked(request.humidityColumn), header.fields, Quantity::Humidity);
    const std::optional<std::size_t> temperature =
        ColumnOf(asked(request.temperatureColumn), header.fields, Quantity::Temperature);
    if (!humidity || !temperature)
        return std::nullopt;
    return Fields{*humidity, *temperature};
}

// A header the reader's buffer cannot hold with its line end, which it may refuse.
bool HeaderFillsTheBuffer(const TableRecord& header) {
    return header.length + header.lineEnd.size() >= BufferBytes;
}

// ---- What each record must give

// A field as a reader takes it back: quoted, its quotes doubled, when it holds the
// delimiter, a quote or a line break.
std::string Written(const std::string& field, char delimiter) {
    if (field.find_first_of(std::string{delimiter, '"', '\n', '\r'}) == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

bool IsBlank(const std::string& cell) {
    return cell.find_first_not_of(" \t") == std::string::npos;
}

bool HoldsControlByte(const std::string& cell) {
    for (const char c : cell) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F)
            return true;
    }
    return false;
}

// "-" if negative, digits, the mark and two decimals.
bool IsDewPoint(const std::string& text, char mark) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() < start + 4 || text[text.size() - 3] != mark)
        return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (i != text.size() - 3 && !IsDigit(text[i]))
            return false;
    return true;
}

struct Outcome {
    std::string dewPoint; // empty for a missing cell or a bad record
    bool bad;             // said on the error stream
};

// The outcomes already calculated in this run, by their two cells: a stretched table
// repeats the same few thousands of times, and a calculation is slow under the sanitizers.
using Calculated = std::unordered_map<std::string, Outcome>;

Outcome CalculationOf(const std::string& humidity, const std::string& temperature, char mark,
                      Calculated& calculated) {
    std::string key = humidity + '\0' + temperature; // no control byte gets this far
    if (const auto found = calculated.find(key); found != calculated.end())
        return found->second;
    const vantrel::Calculation calculation = vantrel::Calculate(humidity, temperature, mark);
    Outcome outcome{calculation.dewPoint, !calculation.Accepted()};
    Require(outcome.bad || IsDewPoint(outcome.dewPoint, mark));
    return calculated.emplace(std::move(key), std::move(outcome)).first->second;
}

Outcome OutcomeOf(const TableRecord& record, const Fields& columns, char mark,
                  Calculated& calculated) {
    const std::vector<std::string>& fields = record.fields;
    if (record.unterminated || columns.humidity >= fields.size() ||
        columns.temperature >= fields.size())
        return {{}, true};
    const std::string& humidity = fields[columns.humidity];
    const std::string& temperature = fields[columns.temperature];
    if (HoldsControlByte(humidity) || HoldsControlByte(temperature) ||
        humidity.size() > LongestCell || temperature.size() > LongestCell)
        return {{}, true};
    if (IsBlank(humidity) || IsBlank(temperature))
        return {{}, false};
    return CalculationOf(humidity, temperature, mark, calculated);
}

// ---- The output held against the reading

// The delimiter the output was written with: the one given, ',' without a header, or
// else the one that follows the header's bytes in the output, which must occur in the
// header unless it is ','.
char DelimiterOf(const Run& run, const std::string& written) {
    if (run.request.delimiter)
        return *run.request.delimiter;
    if (!run.request.header)
        return ',';
    for (const char delimiter : {'\t', ';', ','}) {
        const TableRecord header = HeaderOf(run.table, delimiter);
        const std::string_view bytes = std::string_view(run.table).substr(0, header.length);
        if (HasAt(written, 0, bytes) && HasAt(written, bytes.size(), {&delimiter, 1})) {
            Require(delimiter == ',' || bytes.find(delimiter) != std::string_view::npos);
            return delimiter;
        }
    }
    std::abort(); // the header is not written back with any delimiter
}

// The line numbers the error stream names, each line "vantrel: fuzz:N: " and a reason.
std::vector<std::uint64_t> ReportedLines(const std::string& reported) {
    const std::string prefix = "vantrel: fuzz:";
    std::vector<std::uint64_t> lines;
    for (std::size_t start = 0; start < reported.size();) {
        const std::size_t end = reported.find('\n', start);
        Require(end != std::string::npos);
        Require(reported.compare(start, prefix.size(), prefix) == 0);
        std::size_t digits = start + prefix.size();
        while (digits < end && IsDigit(reported[digits]))
            ++digits;
        Require(digits > start + prefix.size() && HasAt(reported, digits, ": ") &&
                digits + 2 < end);
        lines.push_back(
            std::stoull(reported.substr(start + prefix.size(), digits - start - prefix.size())));
        start = end + 1;
    }
    return lines;
}

// Status 2: nothing written, a reason given, and a header whose columns cannot be told
// with the delimiter given, or, when it is detected, with one of the three it may be.
void CheckRefused(const Run& run, const std::string& written, const std::string& reported) {
    Require(written.empty() && !reported.empty());
    Require(run.request.header);
    const auto refusable = [&](char delimiter) {
        const TableRecord header = HeaderOf(run.table, delimiter);
        return HeaderFillsTheBuffer(header) || !ColumnsOf(run.request, header);
    };
    if (run.request.delimiter)
        Require(refusable(*run.request.delimiter));
    else
        Require(refusable('\t') || refusable(';') || refusable(','));
}

// Every record written back, with what it must give added; the bad ones' lines in order.
// The records are read one at a time, so that a stretched table is never held twice.
void CheckTable(const Run& run, const std::string& written, int status,
                const std::vector<std::uint64_t>& reportedLines) {
    const char delimiter = DelimiterOf(run, written);
    std::size_t next = 0; // in the table
    TableRecord record = ReadRecord(run.table, next, 1, delimiter);
    const std::optional<Fields> columns = ColumnsOf(run.request, record);
    Require(columns.has_value());
    Calculated calculated;
    std::vector<std::uint64_t> badLines;
    std::size_t at = 0; // in the output
    for (bool first = true;; first = false) {
        Require(
            HasAt(written, at, std::string_view(run.table).substr(record.begin, record.length)));
        at += record.length;
        if (!record.blank || (first && run.request.header)) {
            std::string added = run.request.columnName;
            if (!first || !run.request.header) {
                const Outcome outcome = OutcomeOf(record, *columns, run.mark, calculated);
                if (outcome.bad)
                    badLines.push_back(record.line);
                added = outcome.dewPoint;
            }
            const std::string field = std::string(1, delimiter) + Written(added, delimiter);
            Require(HasAt(written, at, field));
            at += field.size();
        }
        Require(HasAt(written, at, record.lineEnd));
        at += record.lineEnd.size();
        if (next == run.table.size())
            break;
        record =
            ReadRecord(run.table, next, record.line + LineBreaksIn(run.table, record), delimiter);
    }
    Require(at == written.size());
    Require(reportedLines == badLines);
    Require(status == (badLines.empty() ? 0 : 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < OptionBytes)
        return 0;
    vantrel::InitFloatingPoint();
    const Run run = RunOf(data, size);
    if (run.table.size() > size &&
        std::count(run.table.begin(), run.table.end(), '\n') > std::ptrdiff_t{MostLineFeeds})
        return 0;
    vantrel::DecimalMark = run.mark == ',' ? '.' : ','; // the given mark must win
    const int output = memfd_create("output", MFD_CLOEXEC);
    const int errors = memfd_create("errors", MFD_CLOEXEC);
    Require(output >= 0 && errors >= 0);
    const int in = FileHolding(run.table);
    const int status =
        vantrel::cli::RunCsv({in, "fuzz", "fuzz", output, errors}, run.request, run.mark);
    close(in);
    const std::string written = ContentsOf(output);
    const std::string reported = ContentsOf(errors);

    if (status == 2) {
        CheckRefused(run, written, reported);
    } else if (run.table.empty()) {
        Require(status == 0 && written.empty() && reported.empty());
    } else {
        CheckTable(run, written, status, ReportedLines(reported));
    }
    return 0;
}
