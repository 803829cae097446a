#pragma once

// The floating-point environment the whole core computes in, the core's own state for its
// thread.
//
// The environment is described by an x87 control word: 64-bit significand, rounding to
// nearest with ties to even, and for each condition whether it is an error or only sets
// its flag. The status flags are the conditions met since they were last cleared, set by
// the extended arithmetic (Extended.h) as the x87 sets its own. The conditions that the
// word makes errors (invalid operation, division by zero, overflow) are found by testing
// the flags after the step concerned, and raised there as EInvalidOp, EZeroDivide or
// EOverflow. The processor's own floating-point unit is not used by the core; only
// InitFloatingPoint puts the x87 unit, where there is one, into the start-up state.

#include <cstdint>

namespace vantrel {

// Start-up word: invalid operation, division by zero and overflow are errors.
inline constexpr std::uint16_t StartupControlWord = 0x1332;
// Word of the text scan: every condition only sets its flag.
inline constexpr std::uint16_t ScanControlWord = 0x133F;

// The status flags, with the bits of the x87 status word (and of the matching exception
// masks in the control word).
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
inline thread_local std::uint16_t controlWord = StartupControlWord;
inline thread_local std::uint16_t statusFlags = 0;
} // namespace environment

// Clears every status flag and puts the start-up word in force; on a processor with an
// x87 unit, also empties its register stack, clears its flags and loads the start-up
// word into it. Runs once at start-up before anything else computes, and again in every
// handler that catches an error of the arithmetic (an EMathError among them) before that
// handler's own code runs.
void InitFloatingPoint();

// The control word in force for this thread.
inline std::uint16_t ControlWord() {
    return environment::controlWord;
}
inline void SetControlWord(std::uint16_t word) {
    environment::controlWord = word;
}

inline std::uint16_t StatusFlags() {
    return environment::statusFlags;
}
inline void SetStatusFlags(std::uint16_t conditions) {
    environment::statusFlags |= conditions;
}
inline void ClearStatusFlags() {
    environment::statusFlags = 0;
}

// The flags among `conditions` that the word in force makes errors; zero when none.
inline std::uint16_t PendingErrors(std::uint16_t conditions) {
    return conditions & ~ControlWord() &
           (flags::InvalidOperation | flags::ZeroDivide | flags::Overflow);
}

// Clears every flag and raises the first of the given errors: invalid operation before
// division by zero before overflow, as the x87 ranks them.
[[noreturn]] void ThrowFloatingPointError(std::uint16_t errors);

// Tests the flags after a step begun with no error flag set: if a condition that the word
// in force makes an error has occurred, clears every flag and raises it. Flag-only
// conditions stay flagged.
inline void RaiseFloatingPointErrors() {
    const std::uint16_t errors = PendingErrors(StatusFlags());
    if (errors != 0)
        ThrowFloatingPointError(errors);
}

} // namespace vantrel
