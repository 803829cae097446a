/*
 * Builds the window program's path from this executable's own location and replaces the process
 * image with it.
 */
#include "cli/WindowHandOff.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace vantrel::cli {

std::string WindowProgramPath() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    // readlink cuts a long path without an error, so a full buffer counts as failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof self)
        return {};
    const std::string program(self, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1) + WindowProgramFromHere;
}

void HandOverToTheWindow(char** argv) {
    const std::string window = WindowProgramPath();
    if (window.empty()) {
        errno = ENOENT;
        return;
    }
    execv(window.c_str(), argv);
}

} // namespace vantrel::cli
