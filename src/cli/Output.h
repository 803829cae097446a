#pragma once

// Writing to a file descriptor without losing a byte quietly.

#include <string_view>

namespace vantrel::cli {

// Writes every byte, through interrupted and partial writes. Returns 0, or the errno of
// the write that failed (EPIPE for a reader that has gone, ENOSPC for a full disk, ...).
int WriteAll(int descriptor, std::string_view bytes);

// The end for a failed write to standard output: nothing more is said for a reader that
// has gone (as when SIGPIPE ends a program, should the signal be ignored), and the error
// is reported on standard error otherwise. Either way the status is 2.
[[noreturn]] void EndAfterFailedOutput(int error);

} // namespace vantrel::cli
