/*
 * Keeps two control words per thread: the logical one in a thread-local variable and a fully
 * masked copy in the hardware. Setting or restoring changes both together; the error tests then
 * compare the status flags with the logical word alone.
 */
#include "X87Environment.h"

#include "X87Instructions.h"
#include "core/Exceptions.h"

namespace vantrel::x87reference {

namespace {

// The environment belongs to the thread, as the hardware word does.
thread_local std::uint16_t logicalControlWord = StartupControlWord;

std::uint16_t HardwareWordFor(std::uint16_t word) {
    // A set mask bit suppresses the trap: 0x1332 becomes 0x133F, precision and rounding unchanged.
    return word | x87::AllExceptions;
}

} // namespace

void InitFloatingPoint() {
    x87::Initialize();
    // Must follow fninit, which loads the processor's default word.
    SetControlWord(StartupControlWord);
}

std::uint16_t ControlWord() {
    return logicalControlWord;
}

void SetControlWord(std::uint16_t word) {
    logicalControlWord = word;
    x87::LoadControlWord(HardwareWordFor(word));
}

SavedControlWord SaveControlWord() {
    return {logicalControlWord, x87::StoreControlWord()};
}

void RestoreControlWord(SavedControlWord saved) {
    logicalControlWord = saved.logical;
    x87::LoadControlWord(saved.hardware);
}

void RaiseFloatingPointErrors() {
    RaiseFloatingPointErrors(x87::StoreStatusWord());
}

std::uint16_t PendingErrors(std::uint16_t statusWord) {
    // Under 0x1332, status 0x0024 gives 0x0004: zero divide is unmasked, inexact is masked.
    return statusWord & ~logicalControlWord &
           (x87::InvalidOperation | x87::ZeroDivide | x87::Overflow);
}

void RaiseFloatingPointErrors(std::uint16_t statusWord) {
    const std::uint16_t errors = PendingErrors(statusWord);
    if (errors == 0)
        return;
    // Cleared before throwing, or the sticky flags would be reported again by the next test.
    x87::ClearExceptions();
    if (errors & x87::InvalidOperation)
        throw EInvalidOp();
    if (errors & x87::ZeroDivide)
        throw EZeroDivide();
    if (errors & x87::Overflow)
        throw EOverflow();
}

} // namespace vantrel::x87reference
