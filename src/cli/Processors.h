#pragma once

// How many processors the command line's work may be shared among.

#include <cstddef>

namespace vantrel::cli {

// The processors this process may run on: its affinity mask, which taskset and cgroup
// cpusets set; at least one. The machine's count, when the mask cannot be read.
std::size_t ProcessorsAllowed();

} // namespace vantrel::cli
