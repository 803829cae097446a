#include "cli/Batch.h"

#include "cli/BatchLine.h"
#include "cli/Output.h"
#include "cli/Processors.h"
#include "cli/Quoting.h"
#include "core/Calculation.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantrel::cli {

namespace {

// The input is taken in blocks of whole lines, as many as one buffer holds; each block's
// lines are shared out among the processors and their outputs written in input order.
constexpr std::size_t BufferBytes = std::size_t{1} << 20;
// Below this many lines, one thread does a block's work faster than several.
constexpr std::size_t LinesWorthAThread = 2048;

struct Line {
    const char* text;
    std::size_t length;
    bool tooLong;
};

// What one thread makes of a run of lines.
struct Results {
    std::string output;
    std::string errors;
    bool anyFailed = false;
};

class LineReader {
public:
    // The buffer is left uninitialised: only the pages that input reaches are touched.
    explicit LineReader(const BatchStreams& streams)
        : streams_(streams), buffer_(new char[BufferBytes]) {}

    // The next lines: at least one unless the input has ended. Those of one call stay
    // valid until the next. False when the input cannot be read (reported).
    bool ReadLines(std::vector<Line>& lines) {
        lines.clear();
        KeepTheUnfinishedLine();
        while (lines.empty() && !ended_) {
            if (!Fill())
                return false;
            TakeLines(lines);
        }
        return true;
    }

private:
    void KeepTheUnfinishedLine() {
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
            DropTheRestOfALongLine();
        }
        return true;
    }

    bool ReadableNow() const {
        pollfd waiting{streams_.input, POLLIN, 0};
        return poll(&waiting, 1, 0) > 0;
    }

    // Past LongestLine, a line's bytes are let go as they come, up to its line break.
    void DropTheRestOfALongLine() {
        if (!droppingLongLine_)
            return;
        const char* first = buffer_.get() + start_;
        const auto* lineBreak = static_cast<const char*>(std::memchr(first, '\n', end_ - start_));
        if (lineBreak == nullptr) {
            end_ = start_;
            return;
        }
        droppingLongLine_ = false;
        const std::size_t kept = static_cast<std::size_t>(buffer_.get() + end_ - lineBreak - 1);
        std::memmove(buffer_.get() + start_, lineBreak + 1, kept);
        end_ = start_ + kept;
    }

    void TakeLines(std::vector<Line>& lines) {
        while (start_ < end_) {
            const char* first = buffer_.get() + start_;
            const std::size_t available = end_ - start_;
            const auto* lineBreak = static_cast<const char*>(std::memchr(first, '\n', available));
            if (lineBreak != nullptr) {
                const auto length = static_cast<std::size_t>(lineBreak - first);
                lines.push_back({first, length, length > LongestLine});
                start_ += length + 1;
            } else if (available > LongestLine) {
                lines.push_back({first, 0, true});
                start_ = end_;
                droppingLongLine_ = true;
            } else if (ended_) {
                lines.push_back({first, available, false}); // the last, with no line break
                start_ = end_;
            } else {
                return;
            }
        }
    }

    const BatchStreams& streams_;
    std::unique_ptr<char[]> buffer_;
    std::size_t start_ = 0; // the first byte not yet taken as part of a line
    std::size_t end_ = 0;
    bool ended_ = false;
    bool droppingLongLine_ = false;
};

static_assert(LongestLine == 4096, "the message below names the longest line");
constexpr const char* TooLongMessage = "longer than 4096 bytes";

// What every line of one batch is read with.
struct BatchContext {
    const char* name; // of the input, at the head of each bad line's message
    char decimalMark;
};

// The bad line's empty output line, and its message: "vantrel: NAME:N: " and why, then
// the value that failed, quoted, if one did.
void Fail(const BatchContext& context, Results& results, std::uint64_t number, const char* why,
          std::optional<std::string_view> value = std::nullopt) {
    results.output += '\n';
    results.errors += "vantrel: ";
    results.errors += context.name;
    results.errors += ':';
    results.errors += std::to_string(number);
    results.errors += ": ";
    results.errors += why;
    if (value) {
        results.errors += ": ";
        results.errors += Quoted(*value);
    }
    results.errors += '\n';
    results.anyFailed = true;
}

void ProcessLine(const BatchContext& context, const Line& line, std::uint64_t number,
                 Results& results) {
    if (line.tooLong)
        return Fail(context, results, number, TooLongMessage);
    const LineFields fields = SplitLine({line.text, line.length}, context.decimalMark);
    switch (fields.kind) {
    case LineFields::Kind::Blank:
        results.output += '\n';
        return;
    case LineFields::Kind::NotText:
        return Fail(context, results, number, "not text: it holds a control character");
    case LineFields::Kind::NotTwoValues:
        return Fail(context, results, number, "expected RH and T");
    case LineFields::Kind::Values:
        break;
    }
    const Calculation calculation = Calculate(std::string(fields.humidity),
                                              std::string(fields.temperature), context.decimalMark);
    if (!calculation.Accepted()) {
        const InputField field = calculation.FirstFailure();
        return Fail(context, results, number, MessageOf(field),
                    field == InputField::Humidity ? fields.humidity : fields.temperature);
    }
    results.output += calculation.dewPoint;
    results.output += '\n';
}

void ProcessLines(const BatchContext& context, const Line* first, const Line* last,
                  std::uint64_t firstNumber, Results& results) {
    for (const Line* line = first; line != last; ++line)
        ProcessLine(context, *line, firstNumber + static_cast<std::uint64_t>(line - first),
                    results);
}

// Shares the lines out among `parts` threads, this one included, in runs of neighbours.
void ProcessInParallel(const BatchContext& context, const std::vector<Line>& lines,
                       std::uint64_t firstNumber, std::vector<Results>& parts) {
    const std::size_t count = lines.size();
    const std::size_t share = (count + parts.size() - 1) / parts.size();
    std::vector<std::thread> helpers;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const std::size_t begin = std::min(count, part * share);
        const std::size_t end = std::min(count, begin + share);
        const Line* first = lines.data() + begin;
        const Line* last = lines.data() + end;
        Results& results = parts[part];
        if (part + 1 == parts.size())
            ProcessLines(context, first, last, firstNumber + begin, results);
        else
            helpers.emplace_back(ProcessLines, std::cref(context), first, last, firstNumber + begin,
                                 std::ref(results));
    }
    for (std::thread& helper : helpers)
        helper.join();
}

std::size_t ThreadsFor(std::size_t lineCount, std::size_t processors) {
    return std::clamp<std::size_t>(lineCount / LinesWorthAThread, 1, processors);
}

} // namespace

int RunBatch(const BatchStreams& streams, char decimalMark) {
    const BatchContext context{streams.lineName, decimalMark};
    const std::size_t processors = ProcessorsAllowed();
    LineReader reader(streams);
    std::vector<Line> lines;
    std::vector<Results> parts;
    std::uint64_t nextNumber = 1;
    bool anyFailed = false;
    while (true) {
        if (!reader.ReadLines(lines))
            return 2;
        if (lines.empty())
            return anyFailed ? 1 : 0;
        parts.assign(ThreadsFor(lines.size(), processors), Results{});
        ProcessInParallel(context, lines, nextNumber, parts);
        nextNumber += lines.size();
        for (const Results& results : parts) {
            if (const int error = WriteAll(streams.output, results.output); error != 0)
                EndAfterFailedOutput(error);
            WriteAll(streams.errors, results.errors);
            anyFailed = anyFailed || results.anyFailed;
        }
    }
}

} // namespace vantrel::cli
