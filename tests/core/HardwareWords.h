#pragma once

// The x87 control and status words read with our own instructions, not through the code
// under test: what the tests and the fuzzer hold the core's promises against.

#include <cstdint>

namespace vantrel::testing {

inline std::uint16_t HardwareControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline std::uint16_t HardwareStatusWord() {
    std::uint16_t word;
    asm volatile("fnstsw %0" : "=a"(word));
    return word;
}

// The six exception flags, stack fault and error summary.
inline std::uint16_t HardwareFlags() {
    return HardwareStatusWord() & 0x00FF;
}

} // namespace vantrel::testing
