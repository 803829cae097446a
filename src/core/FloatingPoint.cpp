#include "core/FloatingPoint.h"

#include "core/Exceptions.h"

namespace vantrel {

namespace {

// The one place where the core touches the processor's x87 unit: an empty stack, no
// flag, 64-bit precision and rounding to nearest, for code that still uses it; nothing of
// the core depends on it afterwards. The unit keeps every exception masked: Qt, the C
// library and libjpeg share the thread, and none of them expects a trap.
void ResetX87Unit() {
#if defined(__x86_64__) || defined(__i386__)
    const std::uint16_t word = StartupControlWord | flags::All;
    asm volatile("fninit\n\tfldcw %0" : : "m"(word) : "memory");
#endif
}

} // namespace

void InitFloatingPoint() {
    ResetX87Unit();
    ClearStatusFlags();
    SetControlWord(StartupControlWord);
}

void ThrowFloatingPointError(std::uint16_t errors) {
    ClearStatusFlags();
    if (errors & flags::InvalidOperation)
        throw EInvalidOp();
    if (errors & flags::ZeroDivide)
        throw EZeroDivide();
    throw EOverflow();
}

} // namespace vantrel
