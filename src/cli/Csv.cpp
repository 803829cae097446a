#include "cli/Csv.h"

#include "cli/CsvColumns.h"
#include "cli/CsvRecords.h"
#include "cli/Output.h"
#include "cli/Processors.h"
#include "cli/Quoting.h"
#include "core/Calculation.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantrel::cli {

namespace {

using namespace csv;

// The input is taken in blocks of whole records, as many as one buffer holds; each
// block's records are shared out among the processors and written back in input order.
// A record longer than the buffer goes through in pieces.
constexpr std::size_t BufferBytes = std::size_t{1} << 20;
constexpr std::size_t RecordsWorthAThread = 2048;

struct Record {
    std::string_view text;    // its bytes before its line end
    std::string_view lineEnd; // "\n", "\r\n", or nothing for the input's last record
    std::uint64_t line;       // where it starts, from 1
    bool unterminated;        // the input ended inside a quoted field
    bool first;               // the input's first record, which may begin with a byte-order mark
};

// How the table's records are read and written.
struct Table {
    const char* name; // of the input, at the head of each message
    char delimiter;
    std::size_t humidity, temperature; // fields, from 0
    char decimalMark;
};

struct Results {
    std::string output;
    std::string errors;
    bool anyFailed = false;
};

void Fail(const Table& table, Results& results, std::uint64_t line, const std::string& why) {
    results.errors += "vantrel: ";
    results.errors += table.name;
    results.errors += ':';
    results.errors += std::to_string(line);
    results.errors += ": ";
    results.errors += why;
    results.errors += '\n';
    results.anyFailed = true;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// The dew point of the record's two cells, empty when one is missing or the record is
// bad (said in `results`).
std::string DewPointOf(const Table& table, const CellReader& cells, bool unterminated,
                       std::uint64_t line, Results& results) {
    const Cell& humidity = cells.First();
    const Cell& temperature = cells.Second();
    if (unterminated) {
        Fail(table, results, line, "a quoted field is not closed at the end of the input");
    } else if (!humidity.present || !temperature.present) {
        Fail(table, results, line, "too few fields to reach both columns");
    } else if (humidity.controlByte || temperature.controlByte) {
        Fail(table, results, line, "not text: a cell holds a control character");
    } else if (humidity.tooLong || temperature.tooLong) {
        Fail(table, results, line, "a cell is longer than 4096 bytes");
    } else if (!IsBlank(humidity.text) && !IsBlank(temperature.text)) {
        const Calculation calculation =
            Calculate(humidity.text, temperature.text, table.decimalMark);
        if (calculation.Accepted())
            return calculation.dewPoint;
        const InputField field = calculation.FirstFailure();
        Fail(table, results, line,
             std::string(MessageOf(field)) + ": " +
                 Quoted(field == InputField::Humidity ? humidity.text : temperature.text));
    }
    return {};
}

void AddField(const Table& table, const std::string& text, std::string& output) {
    output += table.delimiter;
    output += FieldText(text, table.delimiter);
}

// A line of nothing, or of spaces only (and tabs, in a table that tabs do not delimit), as
// --batch has a blank line.
bool IsBlankLine(const Table& table, std::string_view text) {
    return text.find_first_not_of(table.delimiter == '\t' ? " " : " \t") == std::string_view::npos;
}

void ProcessRecord(const Table& table, const Record& record, Results& results) {
    // The byte-order mark is written back but is no part of the record's fields.
    const std::string_view fields = record.first ? WithoutByteOrderMark(record.text) : record.text;
    results.output += record.text;
    if (IsBlankLine(table, fields) && !record.unterminated) { // a blank line, as it is
        results.output += record.lineEnd;
        return;
    }
    CellReader cells(table.delimiter, table.humidity, table.temperature);
    cells.Feed(fields);
    AddField(table, DewPointOf(table, cells, record.unterminated, record.line, results),
             results.output);
    results.output += record.lineEnd;
}

void ProcessRecords(const Table& table, const Record* first, const Record* last, Results& results) {
    for (const Record* record = first; record != last; ++record)
        ProcessRecord(table, *record, results);
}

// Shares the records out among `parts` threads, this one included, in runs of neighbours.
void ProcessInParallel(const Table& table, const std::vector<Record>& records,
                       std::vector<Results>& parts) {
    const std::size_t count = records.size();
    const std::size_t share = (count + parts.size() - 1) / parts.size();
    std::vector<std::thread> helpers;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const std::size_t begin = std::min(count, part * share);
        const std::size_t end = std::min(count, begin + share);
        const Record* first = records.data() + begin;
        const Record* last = records.data() + end;
        if (part + 1 == parts.size())
            ProcessRecords(table, first, last, parts[part]);
        else
            helpers.emplace_back(ProcessRecords, std::cref(table), first, last,
                                 std::ref(parts[part]));
    }
    for (std::thread& helper : helpers)
        helper.join();
}

// The end of the record at the front of `bytes`. The input's first record is scanned from
// after its byte-order mark, which is no part of its first field: a quote after the mark
// opens a quoted field.
RecordEnd EndOfRecord(std::string_view bytes, char delimiter, bool first, RecordScan& scan) {
    const std::string_view scanned = first ? WithoutByteOrderMark(bytes) : bytes;
    RecordEnd end = FindRecordEnd(scanned, delimiter, scan);
    end.length += bytes.size() - scanned.size();
    return end;
}

RecordEnd EndOfRecord(std::string_view bytes, char delimiter, bool first) {
    RecordScan scan;
    return EndOfRecord(bytes, delimiter, first, scan);
}

std::string_view LineEndOf(const RecordEnd& end) {
    return end.lineEndBytes == 2 ? "\r\n" : end.lineEndBytes == 1 ? "\n" : "";
}

class CsvRun {
public:
    CsvRun(const BatchStreams& streams, const CsvRequest& request, char decimalMark)
        : streams_(streams), request_(request), buffer_(new char[BufferBytes]),
          processors_(ProcessorsAllowed()) {
        table_.name = streams.lineName;
        table_.decimalMark = decimalMark;
    }

    int Run() {
        if (!FillForTheFirstRecord(request_.delimiter.value_or(',')))
            return 2;
        if (start_ == end_)
            return 0; // nothing at all
        if (!ReadTheColumns())
            return 2;
        std::vector<Record> records;
        std::vector<Results> parts;
        while (true) {
            TakeRecords(records);
            if (records.empty() && start_ == 0 && end_ == BufferBytes) {
                if (!StreamALongRecord())
                    return 2;
                continue;
            }
            parts.assign(
                std::clamp<std::size_t>(records.size() / RecordsWorthAThread, 1, processors_),
                Results{});
            ProcessInParallel(table_, records, parts);
            for (const Results& results : parts)
                Write(results);
            if (ended_ && start_ == end_)
                return anyFailed_ ? 1 : 0;
            KeepTheUnfinishedRecord();
            if (!Fill())
                return 2;
        }
    }

private:
    void Write(const Results& results) {
        if (const int error = WriteAll(streams_.output, results.output); error != 0)
            EndAfterFailedOutput(error);
        WriteAll(streams_.errors, results.errors);
        anyFailed_ = anyFailed_ || results.anyFailed;
    }

    void Say(const std::string& problem) {
        WriteAll(streams_.errors, std::string("vantrel: ") + table_.name + ": " + problem + "\n");
    }

    std::string_view Unread() const { return {buffer_.get() + start_, end_ - start_}; }

    // Reads until the first record's end, read with `delimiter`, is in the buffer, or the
    // buffer is full, or the input has ended.
    bool FillForTheFirstRecord(char delimiter) {
        while (!ended_ && end_ < BufferBytes && !EndOfRecord(Unread(), delimiter, true).found)
            if (!Fill())
                return false;
        return true;
    }

    // The delimiter and the two columns, from the options and the header, and the header
    // written back with the new column's name.
    bool ReadTheColumns() {
        table_.delimiter = request_.delimiter.value_or(
            request_.header ? DetectDelimiter(WithoutByteOrderMark(Unread())) : ',');
        if (!request_.header) {
            table_.humidity = std::stoul(request_.humidityColumn->substr(0, 9)) - 1;
            table_.temperature = std::stoul(request_.temperatureColumn->substr(0, 9)) - 1;
            return TwoColumns({});
        }
        // The header's end as the delimiter told reads it: a quote after a delimiter
        // other than the comma opens a field that may hold a line break.
        if (!FillForTheFirstRecord(table_.delimiter))
            return false;
        const RecordEnd end = EndOfRecord(Unread(), table_.delimiter, true);
        if (!end.found && !ended_) {
            Say("the header is longer than " + std::to_string(BufferBytes) + " bytes");
            return false;
        }
        const std::string_view header = Unread().substr(0, end.length);
        const std::vector<std::string> cells = HeaderCells(header, table_.delimiter);
        const ColumnChoice humidity =
            ChooseColumn(request_.humidityColumn, cells, Quantity::Humidity);
        const ColumnChoice temperature =
            ChooseColumn(request_.temperatureColumn, cells, Quantity::Temperature);
        for (const ColumnChoice* choice : {&humidity, &temperature})
            if (!choice->field) {
                Say(choice->problem);
                return false;
            }
        table_.humidity = *humidity.field;
        table_.temperature = *temperature.field;
        if (!TwoColumns(cells))
            return false;
        Results results;
        results.output.append(header);
        AddField(table_, request_.columnName, results.output);
        results.output += LineEndOf(end);
        Write(results);
        Advance(end);
        firstRecordDone_ = true;
        return true;
    }

    // Whether the two quantities are read from two fields: from one, no record would have
    // a cell for the second, and each would be said to be too short.
    bool TwoColumns(const std::vector<std::string>& header) {
        if (table_.humidity != table_.temperature)
            return true;
        std::string problem = "the relative humidity and the temperature would be read from "
                              "one column, field " +
                              std::to_string(table_.humidity + 1);
        if (table_.humidity < header.size())
            problem += ", " + Quoted(header[table_.humidity]);
        Say(problem);
        return false;
    }

    void Advance(const RecordEnd& end) {
        start_ += end.length + end.lineEndBytes;
        nextLine_ += end.lineBreaks + 1;
    }

    // The whole records from start_; at the input's end, the last one too.
    void TakeRecords(std::vector<Record>& records) {
        records.clear();
        while (start_ < end_) {
            const RecordEnd end = EndOfRecord(Unread(), table_.delimiter, !firstRecordDone_);
            if (!end.found && !ended_)
                return;
            records.push_back({Unread().substr(0, end.length), LineEndOf(end), nextLine_,
                               !end.found && end.inQuotes, !firstRecordDone_});
            firstRecordDone_ = true;
            Advance(end);
        }
    }

    // A record that fills the whole buffer: written back piece by piece as it is read,
    // its two cells gathered on the way, so that no record is ever held whole.
    bool StreamALongRecord() {
        CellReader cells(table_.delimiter, table_.humidity, table_.temperature);
        RecordScan scan;
        const std::uint64_t line = nextLine_;
        bool first = !firstRecordDone_;
        firstRecordDone_ = true;
        while (true) {
            std::string_view piece = Unread();
            // A CR at the end may begin the line end: it waits for the next piece.
            const bool holdCr = !ended_ && !piece.empty() && piece.back() == '\r';
            if (holdCr)
                piece.remove_suffix(1);
            const RecordEnd end = EndOfRecord(piece, table_.delimiter, first, scan);
            Results results;
            const std::string_view text = piece.substr(0, end.length);
            cells.Feed(first ? WithoutByteOrderMark(text) : text);
            first = false;
            results.output.append(text);
            nextLine_ += end.lineBreaks;
            if (end.found || ended_) {
                const bool unterminated = !end.found && scan.state == RecordScan::State::Quoted;
                AddField(table_, DewPointOf(table_, cells, unterminated, line, results),
                         results.output);
                results.output += LineEndOf(end);
                Write(results);
                start_ += end.length + end.lineEndBytes;
                nextLine_ += end.found ? 1 : 0;
                return true;
            }
            Write(results);
            start_ = end_ - (holdCr ? 1 : 0);
            KeepTheUnfinishedRecord();
            if (!Fill())
                return false;
        }
    }

    void KeepTheUnfinishedRecord() {
        std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }

    // Reads what the input has now, waiting only while it has nothing.
    bool Fill() {
        bool waited = false;
        while (end_ < BufferBytes) {
            if (waited && !ReadableNow())
                return true;
            const ssize_t got = read(streams_.input, buffer_.get() + end_, BufferBytes - end_);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                WriteAll(streams_.errors, std::string("vantrel: ") + streams_.inputName + ": " +
                                              std::strerror(errno) + "\n");
                return false;
            }
            if (got == 0) {
                ended_ = true;
                return true;
            }
            end_ += static_cast<std::size_t>(got);
            waited = true;
        }
        return true;
    }

    bool ReadableNow() const {
        pollfd waiting{streams_.input, POLLIN, 0};
        return poll(&waiting, 1, 0) > 0;
    }

    const BatchStreams& streams_;
    const CsvRequest& request_;
    std::unique_ptr<char[]> buffer_;
    std::size_t processors_;
    Table table_{};
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    std::uint64_t nextLine_ = 1;
    bool firstRecordDone_ = false;
    bool anyFailed_ = false;
};

} // namespace

int RunCsv(const BatchStreams& streams, const CsvRequest& request, char decimalMark) {
    return CsvRun(streams, request, decimalMark).Run();
}

} // namespace vantrel::cli
