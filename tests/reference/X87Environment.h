#pragma once

// The floating-point environment of the x87 implementation: the processor's own unit.
//
// The environment is described by an x87 control word: 64-bit significand, rounding to
// nearest with ties to even, and for each condition whether it is an error or only sets
// its flag. The hardware itself always runs with every exception masked, because Qt,
// libc and libjpeg share the thread and none of them expects a trap; the conditions
// that the word makes errors are found by testing the status flags after the
// operations concerned, and raised there as EInvalidOp, EZeroDivide or EOverflow.

#include <cstdint>

namespace vantrel::x87reference {

// Start-up word: invalid operation, division by zero and overflow are errors.
inline constexpr std::uint16_t StartupControlWord = 0x1332;
// Word of the text scan: every condition only sets its flag.
inline constexpr std::uint16_t ScanControlWord = 0x133F;

// Empties the register stack, clears every status flag and puts the start-up word in
// force. Runs once at start-up before anything else computes, and again in every
// handler that catches an error of the processor (an EMathError among them) before
// that handler's own code runs.
void InitFloatingPoint();

// The control word in force for this thread.
std::uint16_t ControlWord();

// Puts a control word in force: its precision and rounding go to the hardware, its
// exception masks decide which flags RaiseFloatingPointErrors turns into errors.
void SetControlWord(std::uint16_t word);

// Both forms of the control word, to put back exactly what a caller had.
struct SavedControlWord {
    std::uint16_t logical;
    std::uint16_t hardware;
};
SavedControlWord SaveControlWord();
void RestoreControlWord(SavedControlWord saved);

// Tests the flags after a step begun with cleared flags: if a condition that the word in
// force makes an error has occurred, clears every flag and raises it (invalid operation
// before division by zero before overflow, as the processor ranks them). Flag-only
// conditions stay flagged.
void RaiseFloatingPointErrors();
// The same for a status word already read.
void RaiseFloatingPointErrors(std::uint16_t statusWord);

// The flags of a status word that the word in force makes errors; zero when none.
std::uint16_t PendingErrors(std::uint16_t statusWord);

} // namespace vantrel::x87reference
