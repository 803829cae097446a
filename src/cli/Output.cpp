/*
 * Pushes bytes to a raw descriptor until all are taken or a write fails for good, and ends the
 * process after such a failure.
 */
#include "cli/Output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace vantrel::cli {

namespace {

// A descriptor left non-blocking by whoever opened it: wait until it takes more.
bool WaitUntilWritable(int descriptor) {
    pollfd waiting{descriptor, POLLOUT, 0};
    // An interrupted wait counts as ready: the caller writes again and, if still refused, comes
    // back here.
    return poll(&waiting, 1, -1) >= 0 || errno == EINTR;
}

} // namespace

int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (errno == EINTR)
            continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitUntilWritable(descriptor))
            continue;
        return errno;
    }
    return 0;
}

void EndAfterFailedOutput(int error) {
    if (error != EPIPE)
        std::fprintf(stderr, "vantrel: write error: %s\n", std::strerror(error));
    // Skips static destructors and atexit handlers, so nothing registered there runs after the
    // failure.
    std::_Exit(2);
}

} // namespace vantrel::cli
