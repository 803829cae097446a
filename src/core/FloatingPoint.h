#pragma once

// The floating-point environment the program computes in: the control word, the core's own
// state for its thread, and the rule that turns the arithmetic's status flags into errors.
//
// The control word is an x87 one: 64-bit significand, rounding to nearest with ties to
// even, and for each condition whether it is an error or only sets its flag. The
// arithmetic (StatusFlags.h) only flags the conditions it meets; the conditions that the
// word makes errors (invalid operation, division by zero, overflow) are found by testing
// the flags after the step concerned, and raised there as EInvalidOp, EZeroDivide or
// EOverflow (Exceptions.h). The processor's own floating-point unit is not used; only
// InitFloatingPoint puts the x87 unit, where there is one, into the start-up state.

#include "core/arithmetic/StatusFlags.h"

#include <cstdint>

namespace vantrel {

// Start-up word: invalid operation, division by zero and overflow are errors.
inline constexpr std::uint16_t StartupControlWord = 0x1332;
// Word of the text scan: every condition only sets its flag.
inline constexpr std::uint16_t ScanControlWord = 0x133F;

namespace environment {
// Constant-initialised, so that every use is a plain thread-local access.
inline thread_local std::uint16_t controlWord = StartupControlWord;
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
