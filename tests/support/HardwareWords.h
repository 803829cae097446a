#pragma once

// The x87 control and status words read with our own instructions, not through the code
// under test: what the tests and the fuzzer hold the core's promises against.

#include <cstdint>
#include <cstring>

#if !defined(__x86_64__) && !defined(__i386__)
#error "The x87 words exist on x86 processors only."
#endif

namespace vantrel::testing {

// Bit 6 is reserved and reads as one whatever was loaded; it is left out.
inline std::uint16_t HardwareControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return static_cast<std::uint16_t>(word & ~0x0040);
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

// Loads a control word into the x87 unit.
inline void LoadHardwareControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word) : "memory");
}

// Sets the x87 unit's invalid, division by zero, overflow, underflow and inexact flags,
// under a word that masks them all, and leaves that word in force.
inline void RaiseAllHardwareFlags() {
    LoadHardwareControlWord(0x037F);
    volatile long double zero = 0.0L, huge = 1e4000L, tiny = 1e-4000L;
    volatile long double sink = zero / zero;
    sink = 1.0L / zero;
    sink = huge * huge;
    sink = tiny * tiny;
    (void)sink;
}

} // namespace vantrel::testing
