#pragma once

// The processor's own x87 unit doing one operation of the extended arithmetic, with every
// exception masked, 64-bit precision and rounding to nearest: the yardstick the core's
// integer arithmetic is measured against on x86. Each call returns the result and the
// status flags that the operation alone set.

#include "core/arithmetic/Extended.h"

#include <cstdint>
#include <cstring>

#if !defined(__x86_64__) && !defined(__i386__)
#error "The x87 reference needs an x86 processor."
#endif

namespace vantrel::x87reference {

template <typename Value> struct Measured {
    Value value;
    std::uint16_t flags;
};

inline long double ToLongDouble(Extended x) {
    long double value = 0;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t top = x.SignAndExponent();
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &top, 2);
    return value;
}

inline Extended FromLongDouble(long double value) {
    std::uint64_t significand;
    std::uint16_t top;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&top, reinterpret_cast<const char*>(&value) + 8, 2);
    return Extended((top & 0x8000) != 0, top & 0x7FFF, significand);
}

// Runs `operation` under the given control word (every exception masked) with the flags
// cleared before, and reads them after; the caller's word is put back.
template <typename Operation> std::uint16_t FlagsOf(Operation operation, std::uint16_t word) {
    std::uint16_t saved, status;
    asm volatile("fnstcw %0" : "=m"(saved));
    asm volatile("fldcw %0\n\tfnclex" : : "m"(word) : "memory");
    operation();
    asm volatile("fnstsw %0" : "=a"(status) : : "memory");
    asm volatile("fnclex\n\tfldcw %0" : : "m"(saved) : "memory");
    return status & 0x3F;
}

inline constexpr std::uint16_t MaskedWord = 0x137F; // 64-bit significand, to nearest

enum class Operation { Add, Subtract, Multiply, Divide };

inline Measured<Extended> Arithmetic(Operation operation, Extended a, Extended b) {
    volatile long double x = ToLongDouble(a), y = ToLongDouble(b), result = 0;
    const std::uint16_t flags = FlagsOf(
        [&] {
            switch (operation) {
            case Operation::Add:
                result = x + y;
                break;
            case Operation::Subtract:
                result = x - y;
                break;
            case Operation::Multiply:
                result = x * y;
                break;
            case Operation::Divide:
                result = x / y;
                break;
            }
        },
        MaskedWord);
    return {FromLongDouble(result), flags};
}

inline Measured<Extended> RoundToInteger(Extended a) {
    long double x = ToLongDouble(a);
    const std::uint16_t flags = FlagsOf([&] { asm volatile("frndint" : "+t"(x)); }, MaskedWord);
    return {FromLongDouble(x), flags};
}

inline Measured<Extended> ScaleByPowerOfTwo(Extended a, std::int32_t n) {
    long double x = ToLongDouble(a);
    const long double scale = n;
    const std::uint16_t flags =
        FlagsOf([&] { asm volatile("fscale"
                                   : "+t"(x)
                                   : "u"(scale)); }, MaskedWord);
    return {FromLongDouble(x), flags};
}

inline Measured<Extended> Widen(double value) {
    volatile double source = value;
    volatile long double result = 0;
    const std::uint16_t flags = FlagsOf([&] { result = source; }, MaskedWord);
    return {FromLongDouble(result), flags};
}

// Rounding: 0 nearest, 1 down, 2 up, 3 toward zero (the control word's field).
inline Measured<double> Narrow(Extended a, int rounding) {
    volatile long double source = ToLongDouble(a);
    volatile double result = 0;
    const auto word = static_cast<std::uint16_t>(MaskedWord | (rounding << 10));
    const std::uint16_t flags = FlagsOf([&] { result = static_cast<double>(source); }, word);
    return {result, flags};
}

// fucom: the condition codes C3, C2 and C0 read as an ordering of a against b.
inline Measured<Ordering> Compare(Extended a, Extended b) {
    const long double x = ToLongDouble(a), y = ToLongDouble(b);
    std::uint16_t status = 0;
    const auto compare = [&] {
        asm volatile("fucom %%st(1)\n\tfnstsw %0" : "=a"(status) : "t"(x), "u"(y));
    };
    const std::uint16_t flags = FlagsOf(compare, MaskedWord);
    Ordering ordering = Ordering::Greater;
    if (status & 0x0400) // C2
        ordering = Ordering::Unordered;
    else if (status & 0x4000) // C3
        ordering = Ordering::Equal;
    else if (status & 0x0100) // C0
        ordering = Ordering::Less;
    return {ordering, flags};
}

// fistp: to a 64-bit integer in the rounding of the control word (to nearest).
inline Measured<std::int64_t> StoreInteger(Extended a) {
    const long double x = ToLongDouble(a);
    std::int64_t result = 0;
    const auto store = [&] { asm volatile("fistpll %0" : "=m"(result) : "t"(x) : "st"); };
    const std::uint16_t flags = FlagsOf(store, MaskedWord);
    return {result, flags};
}

// f2xm1 and fyl2x (y * log2 x), each alone.
inline Measured<Extended> F2xm1(Extended f) {
    long double x = ToLongDouble(f);
    const std::uint16_t flags = FlagsOf([&] { asm volatile("f2xm1" : "+t"(x)); }, MaskedWord);
    return {FromLongDouble(x), flags};
}

inline Measured<Extended> Fyl2x(Extended y, Extended x) {
    const long double a = ToLongDouble(x), b = ToLongDouble(y);
    long double result = 0;
    const auto timesLog2 = [&] { asm volatile("fyl2x" : "=t"(result) : "0"(a), "u"(b) : "st(1)"); };
    const std::uint16_t flags = FlagsOf(timesLog2, MaskedWord);
    return {FromLongDouble(result), flags};
}

} // namespace vantrel::x87reference
