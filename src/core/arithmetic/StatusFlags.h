#pragma once

// The status flags of the extended arithmetic: the conditions its operations have met since
// the flags were last cleared, with the bits of the x87 status word. Every operation adds
// the conditions it meets, as the x87 sets its own with every exception masked; none of
// them stops an operation. Which of them are errors is for the code that calls the
// arithmetic to decide, by testing the flags after a step. The flags are the arithmetic's
// own state for its thread; the processor's floating-point unit is not used.

#include <cstdint>

namespace vantrel {

namespace flags {
inline constexpr std::uint16_t InvalidOperation = 0x0001;
inline constexpr std::uint16_t DenormalOperand = 0x0002;
inline constexpr std::uint16_t ZeroDivide = 0x0004;
inline constexpr std::uint16_t Overflow = 0x0008;
inline constexpr std::uint16_t Underflow = 0x0010;
inline constexpr std::uint16_t Inexact = 0x0020;
inline constexpr std::uint16_t All = 0x003F;
} // namespace flags

namespace environment {
// Constant-initialised, so that every use is a plain thread-local access.
inline thread_local std::uint16_t statusFlags = 0;
} // namespace environment

inline std::uint16_t StatusFlags() {
    return environment::statusFlags;
}
inline void SetStatusFlags(std::uint16_t conditions) {
    environment::statusFlags |= conditions;
}
inline void ClearStatusFlags() {
    environment::statusFlags = 0;
}

} // namespace vantrel
