// Arbitrary bytes through --batch, with either decimal mark: it must neither crash nor
// lose a line. The first byte chooses the mark, which the batch is given while the
// program-wide DecimalMark holds the other one; the rest is the input. Every input line
// gives exactly one output line, a dew point with two decimals or empty; every error line
// names a line whose output is empty, in increasing order; the status is 0 exactly when
// there is no error line.

#include "cli/Batch.h"
#include "core/DecimalMark.h"
#include "core/FloatingPoint.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

int FileHolding(const std::string& bytes) {
    const int file = memfd_create("batch", MFD_CLOEXEC);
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

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start)); // only the input's last line may lack a break
    return lines;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-" if negative, digits, the mark and two decimals.
bool IsDewPoint(const std::string& line, char mark) {
    const std::size_t start = !line.empty() && line[0] == '-' ? 1 : 0;
    const std::size_t point = line.size() - 3;
    if (line.size() < start + 4 || line[point] != mark || !IsDigit(line[point + 1]) ||
        !IsDigit(line[point + 2]))
        return false;
    for (std::size_t i = start; i < point; ++i)
        if (!IsDigit(line[i]))
            return false;
    return true;
}

// The number N of "vantrel: fuzz:N: " and a reason; 0 for a line of another form.
std::size_t ReportedLineNumber(const std::string& line) {
    const std::string prefix = "vantrel: fuzz:";
    std::size_t end = prefix.size();
    while (end < line.size() && IsDigit(line[end]))
        ++end;
    if (line.compare(0, prefix.size(), prefix) != 0 || end == prefix.size() ||
        line.compare(end, 2, ": ") != 0 || line.size() <= end + 2)
        return 0;
    return std::stoul(line.substr(prefix.size(), end - prefix.size()));
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    vantrel::InitFloatingPoint();
    const char mark = (data[0] & 1) != 0 ? ',' : '.';
    vantrel::DecimalMark = mark == ',' ? '.' : ',';
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int output = memfd_create("output", MFD_CLOEXEC);
    const int errors = memfd_create("errors", MFD_CLOEXEC);
    Require(output >= 0 && errors >= 0);
    const int in = FileHolding(input);
    const int status = vantrel::cli::RunBatch({in, "fuzz", "fuzz", output, errors}, mark);
    close(in);
    const std::string written = ContentsOf(output);
    const std::string reported = ContentsOf(errors);

    const std::vector<std::string> outputLines = LinesOf(written);
    Require(outputLines.size() == LinesOf(input).size());
    Require(written.empty() || written.back() == '\n');
    for (const std::string& line : outputLines)
        Require(line.empty() || IsDewPoint(line, mark));
    std::size_t previous = 0;
    for (const std::string& line : LinesOf(reported)) {
        const std::size_t number = ReportedLineNumber(line);
        Require(number > previous && number <= outputLines.size());
        Require(outputLines[number - 1].empty());
        previous = number;
    }
    Require(status == (reported.empty() ? 0 : 1));
    return 0;
}
