/*
 * Splits delimited text into records and reads chosen cells out of them, with two state machines
 * over the same four states. FindRecordEnd only looks for the line break that ends a record, so it
 * can skip over runs of bytes, while CellReader takes one byte at a time and keeps text.
 * CellReader does not look for record ends: it would keep a line break outside quotes as cell
 * text, so it is to be fed only the bytes before the line end. Both hold their state between
 * pieces, so a doubled quote may be split across two. FieldText is the writing side.
 */
#include "cli/CsvRecords.h"

#include <cstring>

namespace vantrel::cli::csv {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Takes an unsigned byte because a signed char from 0x80 up would be negative and pass for a
// control byte.
bool IsControlByte(unsigned char byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F;
}

} // namespace

RecordEnd FindRecordEnd(std::string_view bytes, char delimiter) {
    RecordScan scan;
    return FindRecordEnd(bytes, delimiter, scan);
}

RecordEnd FindRecordEnd(std::string_view bytes, char delimiter, RecordScan& scan) {
    using State = RecordScan::State;
    State& state = scan.state;
    std::uint64_t lineBreaks = 0;
    const char* const first = bytes.data();
    const char* const last = first + bytes.size();
    for (const char* at = first; at != last; ++at) {
        const char c = *at;
        switch (state) {
        case State::Unquoted: {
            // Most bytes are here: straight on to the next delimiter or line break.
            const char* stop = at;
            // Quotes are not looked for here, since inside an unquoted field they are ordinary.
            while (stop != last && *stop != delimiter && *stop != '\n')
                ++stop;
            if (stop == last)
                return {false, bytes.size(), 0, lineBreaks, false};
            at = stop;
            if (*at == delimiter) {
                state = State::FieldStart;
                continue;
            }
            break; // a line break
        }
        case State::FieldStart:
        // The two states share their moves: a quote opens a field in the first and completes a
        // doubled quote in the second, and both lead to Quoted.
        case State::QuoteInQuoted:
            if (c == '"') {
                state = State::Quoted;
                continue;
            }
            if (c == delimiter) {
                state = State::FieldStart;
                continue;
            }
            // A CR lands here too and makes the field unquoted; the LF after it then ends the
            // record.
            if (c != '\n') {
                state = State::Unquoted;
                continue;
            }
            break; // a line break
        case State::Quoted: {
            // The search starts at the current byte, which may itself be the closing quote, as in
            // an empty quoted field.
            const char* quote =
                static_cast<const char*>(std::memchr(at, '"', static_cast<std::size_t>(last - at)));
            const char* upTo = quote != nullptr ? quote : last;
            for (const char* p = at; p != upTo; ++p)
                lineBreaks += *p == '\n';
            if (quote == nullptr)
                return {false, bytes.size(), 0, lineBreaks, true};
            at = quote;
            state = State::QuoteInQuoted;
            continue;
        }
        }
        // A line break outside quotes ends the record; a CR just before it belongs to it.
        state = State::FieldStart;
        const auto length = static_cast<std::size_t>(at - first);
        // The length test keeps at[-1] from reading before the first byte. For "a,b\r\n" the LF is
        // at 4, so the result is length 3 with 2 line end bytes.
        const bool crlf = length > 0 && at[-1] == '\r';
        return {true, crlf ? length - 1 : length, crlf ? 2u : 1u, lineBreaks, false};
    }
    // Reached when the bytes are empty or their last one was a delimiter or a quote; Quoted here
    // means that the last quote opened or doubled, or that nothing was fed.
    return {false, bytes.size(), 0, lineBreaks, state == State::Quoted};
}

CellReader::CellReader(char delimiter, std::size_t first, std::size_t second)
    : delimiter_(delimiter), wanted_{first, second} {
    MarkPresent(); // a record has at least its first field
}

void CellReader::MarkPresent() {
    if (Cell* cell = Current())
        cell->present = true;
}

Cell* CellReader::Current() {
    // When both wanted numbers are the same, the first cell alone is filled.
    for (int i = 0; i < 2; ++i)
        if (field_ == wanted_[i])
            return &cells_[i];
    return nullptr;
}

void CellReader::Feed(std::string_view bytes) {
    for (const char c : bytes)
        Take(c);
}

void CellReader::EndField() {
    ++field_;
    state_ = State::FieldStart;
    // Marked before any byte arrives, so the empty field after a trailing delimiter counts as
    // present.
    MarkPresent();
}

void CellReader::Take(char c) {
    Cell* cell = Current();
    bool kept = false; // the byte is part of the cell's text
    switch (state_) {
    case State::FieldStart:
        if (c == '"') {
            state_ = State::Quoted;
        } else if (c == delimiter_) {
            EndField();
        } else {
            state_ = State::Unquoted;
            kept = true;
        }
        break;
    case State::Unquoted:
        if (c == delimiter_)
            EndField();
        else
            kept = true;
        break;
    case State::Quoted:
        if (c == '"')
            state_ = State::QuoteInQuoted;
        else
            kept = true;
        break;
    case State::QuoteInQuoted:
        if (c == '"') {
            state_ = State::Quoted;
            kept = true;
        } else if (c == delimiter_) {
            EndField();
        } else {
            // Text after a closing quote joins the cell: "a"b reads as ab.
            state_ = State::Unquoted;
            kept = true;
        }
        break;
    }
    // Bytes of other fields still drive the state above, or the field count would go wrong.
    if (!kept || cell == nullptr)
        return;
    if (IsControlByte(static_cast<unsigned char>(c)))
        cell->controlByte = true;
    // The text stops growing at 4096 bytes, which bounds memory; byte 4097 only sets the flag.
    if (cell->text.size() < LongestCell)
        cell->text += c;
    else
        cell->tooLong = true;
}

bool StartsWithByteOrderMark(std::string_view bytes) {
    return bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
    return StartsWithByteOrderMark(bytes) ? bytes.substr(ByteOrderMark.size()) : bytes;
}

std::string FieldText(std::string_view text, char delimiter) {
    // Empty text needs no quotes and is returned as it is.
    if (text.find_first_of(std::string{delimiter, '"', '\n', '\r'}) == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace vantrel::cli::csv
