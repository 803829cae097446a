#pragma once

// --batch: one dew point per line of input, in the order of the lines.

#include <cstddef>

namespace vantrel::cli {

// The longest line read, in bytes before its line break; a longer one is a bad line, and
// the part of it beyond this length is never held in memory.
inline constexpr std::size_t LongestLine = 4096;

// Where a batch reads and writes: descriptors, and the input's names for messages: one
// for a failure to read it ("standard input"), one that begins the message of a bad line
// ("-" for standard input, as GNU tools name it there).
struct BatchStreams {
    int input;
    const char* inputName;
    const char* lineName;
    int output;
    int errors;
};

// Reads lines from the input to its end and writes one line to the output for each: the
// dew point as the window shows it, or an empty line for a blank line or a bad one. The
// values are read and written with the decimal mark given. Each bad line gets one line
// on the error stream, "vantrel: NAME:N: " and why: the message of the first check that
// fails (in CheckOrder) and its value, quoted (Quoting.h), or what is wrong with the line
// itself. Returns the exit status: 0 when every non-blank line gave a dew point, 1
// otherwise; 2 (with the reason on the error stream) when the input cannot be read. A
// failed write to the output ends the program (EndAfterFailedOutput).
int RunBatch(const BatchStreams& streams, char decimalMark);

} // namespace vantrel::cli
