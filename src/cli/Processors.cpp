/*
 * Counts the processors in the affinity mask, falling back on the hardware count, which may be
 * reported as 0.
 */
#include "cli/Processors.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace vantrel::cli {

std::size_t ProcessorsAllowed() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&allowed)));
    return std::max(1U, std::thread::hardware_concurrency());
}

} // namespace vantrel::cli
