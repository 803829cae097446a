#pragma once

// The few x87 instructions the x87 implementation needs, each behind a small named function.
//
// The arithmetic of `long double` on x86-64 is the x87 unit itself, so ordinary C++
// expressions already round every operation to the 64-bit significand in the current
// rounding mode. What C++ cannot say is "read the flags after this value exists" or
// "use the processor's own 2^x - 1": those are here. Settle() ties a value to the
// program order of the volatile asm statements around it, so the compiler cannot move
// the computation of that value past a flag test or a control-word load.

#include <cstdint>

#if !defined(__x86_64__) && !defined(__i386__)
#error "The x87 implementation needs an x86 processor."
#endif

namespace vantrel::x87reference::x87 {

// Status word flags (and the matching exception mask bits of the control word).
inline constexpr std::uint16_t InvalidOperation = 0x0001;
inline constexpr std::uint16_t DenormalOperand = 0x0002;
inline constexpr std::uint16_t ZeroDivide = 0x0004;
inline constexpr std::uint16_t Overflow = 0x0008;
inline constexpr std::uint16_t Underflow = 0x0010;
inline constexpr std::uint16_t Inexact = 0x0020;
inline constexpr std::uint16_t AllExceptions = 0x003F;
// Stack fault and error summary live beside the six flags in the status word.
inline constexpr std::uint16_t StackFault = 0x0040;
inline constexpr std::uint16_t ErrorSummary = 0x0080;
inline constexpr std::uint16_t AnyFlag = AllExceptions | StackFault | ErrorSummary;

// Control word fields.
inline constexpr std::uint16_t PrecisionMask = 0x0300;
inline constexpr std::uint16_t RoundingMask = 0x0C00;

inline std::uint16_t StoreControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// The memory clobbers keep the loads of the text and the tables, and so the arithmetic
// on them, on their side of a change of control word or of a clear.
inline void LoadControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word) : "memory");
}

inline std::uint16_t StoreStatusWord() {
    std::uint16_t word;
    asm volatile("fnstsw %0" : "=a"(word));
    return word;
}

// fnclex is slow (microcoded, tens of cycles) and most sequences of the core find no
// flag worth clearing, so the clear is skipped when no flag is set.
inline void ClearExceptions() {
    asm volatile("fnclex" : : : "memory");
}
inline void ClearExceptionsIfAny() {
    if (StoreStatusWord() & AnyFlag)
        ClearExceptions();
}

// Empties the register stack, clears every flag and loads the default control word.
// Only at a call boundary, where the ABI guarantees that the stack holds nothing of ours.
inline void Initialize() {
    asm volatile("fninit");
}

inline void Settle(long double& value) {
    asm volatile("" : "+t"(value));
}
inline void Settle(double& value) {
    asm volatile("" : "+m"(value));
}

// frndint: to an integer in the current rounding mode.
inline long double RoundToInteger(long double x) {
    asm("frndint" : "+t"(x));
    return x;
}

// f2xm1: 2^f - 1 for -1 <= f <= 1.
inline long double TwoToTheMinusOne(long double f) {
    asm("f2xm1" : "+t"(f));
    return f;
}

// fscale: x * 2^trunc(n).
inline long double ScaleByPowerOfTwo(long double x, long double n) {
    asm("fscale" : "+t"(x) : "u"(n));
    return x;
}

// fyl2x: y * log2(x), one rounding.
inline long double TimesLog2(long double y, long double x) {
    long double result;
    asm("fyl2x" : "=t"(result) : "0"(x), "u"(y) : "st(1)");
    return result;
}

// fldl2e and fldln2: the constants as the processor holds them, rounded in the current mode.
inline long double Log2OfE() {
    long double value;
    asm("fldl2e" : "=t"(value));
    return value;
}

inline long double LnOf2() {
    long double value;
    asm("fldln2" : "=t"(value));
    return value;
}

// fistp: an integral value below 2^63 to a 64-bit integer, exactly.
inline std::int64_t IntegralToInt64(long double integral) {
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(integral) : "st");
    return result;
}

} // namespace vantrel::x87reference::x87
