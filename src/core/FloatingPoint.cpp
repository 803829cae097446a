#include "FloatingPoint.h"

#include "Exceptions.h"

namespace vantrel {

namespace {

// The one place where the core touches the processor's x87 unit: what the environment
// promises of the hardware stays true for code that still uses it, and nothing of the
// core depends on it afterwards.
void ResetX87Unit() {
#if defined(__x86_64__) || defined(__i386__)
    const std::uint16_t word = StartupControlWord;
    asm volatile("fninit\n\tfldcw %0" : : "m"(word) : "memory");
#endif
}

} // namespace

void InitFloatingPoint() {
    ResetX87Unit();
    ClearStatusFlags();
    SetControlWord(StartupControlWord);
}

void RaiseFloatingPointErrors() {
    const std::uint16_t errors = PendingErrors(StatusFlags());
    if (errors == 0)
        return;
    ClearStatusFlags();
    if (errors & flags::InvalidOperation)
        throw EInvalidOp();
    if (errors & flags::ZeroDivide)
        throw EZeroDivide();
    throw EOverflow();
}

} // namespace vantrel
