#pragma once

// The records of a delimited table, as RFC 4180 writes them and as Python's csv reader
// takes them by default: fields separated by one delimiter; a field that begins with a
// quote is quoted, a doubled quote inside it stands for one, and it may hold delimiters
// and line breaks; a quote inside an unquoted field is an ordinary character, and so is
// what follows a closing quote up to the next delimiter. A record ends at a line break
// outside quotes, LF or CR LF; a lone CR is an ordinary character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::cli::csv {

// Where a record ends, found from its first byte.
struct RecordEnd {
    bool found;               // a line break outside quotes ends it
    std::size_t length;       // its bytes before its line end
    std::size_t lineEndBytes; // 0, 1 (LF) or 2 (CR LF)
    std::uint64_t lineBreaks; // inside its quoted fields
    bool inQuotes;            // the bytes end inside a quoted field (when not found)
};

// Where a scan of a record's bytes stands, so that a record can be scanned in pieces.
struct RecordScan {
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    State state = State::FieldStart;
};

// The end of the record that starts at `bytes`, or, when none is there, where the bytes
// end: the record goes on past them, or, at the input's end, is the last. The second form
// goes on from where `scan` stands and leaves it where the bytes end.
RecordEnd FindRecordEnd(std::string_view bytes, char delimiter);
RecordEnd FindRecordEnd(std::string_view bytes, char delimiter, RecordScan& scan);

// The longest cell of a column that is read; a longer one is a bad value.
inline constexpr std::size_t LongestCell = 4096;

// A cell of a column that is read, as its field holds it: without the quotes, doubled
// quotes made one.
struct Cell {
    std::string text;
    bool present = false;     // the record has the field
    bool tooLong = false;     // longer than LongestCell
    bool controlByte = false; // a C0 byte other than tab, CR and LF, or DEL
};

// Reads the cells of two fields (numbered from 0) of one record, fed in one piece or
// several: a record longer than memory allows goes through in pieces.
class CellReader {
public:
    CellReader(char delimiter, std::size_t first, std::size_t second);
    void Feed(std::string_view bytes);
    const Cell& First() const { return cells_[0]; }
    const Cell& Second() const { return cells_[1]; }
    std::size_t FieldsEnded() const { return field_; } // the delimiters met outside quotes

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    void Take(char c);
    void EndField();
    void MarkPresent();
    Cell* Current();

    char delimiter_;
    std::size_t wanted_[2];
    Cell cells_[2];
    std::size_t field_ = 0;
    State state_ = State::FieldStart;
};

// The record's bytes without a UTF-8 byte-order mark before them.
std::string_view WithoutByteOrderMark(std::string_view bytes);
bool StartsWithByteOrderMark(std::string_view bytes);

// A field written so that a reader takes it back as it is: quoted, its quotes doubled,
// when it holds the delimiter, a quote or a line break.
std::string FieldText(std::string_view text, char delimiter);

} // namespace vantrel::cli::csv
