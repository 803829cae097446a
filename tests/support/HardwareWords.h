#pragma once

// The x87 control and status words read with our own instructions, not through the code
// under test: what the tests and the fuzzer hold the core's promises against.

#include <cstdint>
#include <cstring>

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

// 0xFFFF when the register stack is empty.
inline std::uint16_t HardwareTagWord() {
    char environment[28];
    asm volatile("fnstenv %0\n\tfldenv %0" : "=m"(environment));
    std::uint16_t tags;
    std::memcpy(&tags, environment + 8, sizeof tags);
    return tags;
}

} // namespace vantrel::testing
