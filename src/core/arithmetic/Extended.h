#pragma once

// The extended format, in integers: a sign, a 15-bit exponent biased by 16383 and a 64-bit
// significand with an explicit integer bit, the same bits on every processor.
//
// Rounding contract: every operation gives the exact result rounded once to a 64-bit
// significand, to nearest with ties to even, as the x87 unit does under a 64-bit precision
// control. A result beyond the range becomes infinity (overflow, inexact). A result below
// the normal range is rounded at the place of the smallest subnormal (gradual underflow);
// it is tiny when its rounding to 64 bits with an unbounded exponent is below the smallest
// normal, and underflow is flagged only for a tiny result that is also inexact, as the
// x87 does with underflow masked. Each operation adds the conditions it meets to the
// thread's status flags (FloatingPoint.h), as the x87 sets its own: invalid operation,
// denormal operand, division by zero, overflow, underflow, inexact. An invalid operation
// gives the x87's "indefinite" NaN; a NaN operand is passed on quieted (of two, the one
// with the larger significand), a signalling one with invalid operation.
//
// Every 80-bit pattern is a valid operand, taken as the x87 (the 387 and every one since)
// takes it. The encodings it does not support, an exponent other than zero with the integer
// bit clear (unnormals, pseudo-zeros, pseudo-infinities and pseudo-NaNs), make every
// operation invalid: the result is the indefinite NaN, and only invalid operation is
// flagged, even beside a NaN. A pseudo-denormal (exponent zero, integer bit set) is the value
// it encodes, 2^-16382 * significand / 2^63, and a denormal operand; a result is never one.

#include "core/arithmetic/RoundingPrimitives.h"
#include "core/arithmetic/Uint128.h"

#include <cstdint>

namespace vantrel {

class Extended {
public:
    static constexpr int Bias = 16383;
    static constexpr std::uint16_t MaxBiasedExponent = 0x7FFF; // infinities and NaNs
    static constexpr std::uint64_t IntegerBit = TopBit;
    static constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

    constexpr Extended() = default; // +0
    constexpr Extended(bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
        : significand_(significand),
          signAndExponent_(static_cast<std::uint16_t>((negative ? 0x8000 : 0) |
                                                      (biasedExponent & MaxBiasedExponent))) {}

    constexpr bool IsNegative() const { return (signAndExponent_ & 0x8000) != 0; }
    constexpr std::uint16_t BiasedExponent() const { return signAndExponent_ & MaxBiasedExponent; }
    constexpr std::uint64_t Significand() const { return significand_; }
    // The 16 bits above the significand, as the x87 stores them.
    constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }

    // An exponent other than zero with the integer bit clear: the x87 rejects it.
    constexpr bool IsUnsupported() const {
        return BiasedExponent() != 0 && (significand_ & IntegerBit) == 0;
    }
    constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }
    constexpr bool IsDenormal() const { return BiasedExponent() == 0 && significand_ != 0; }
    constexpr bool IsFinite() const { return BiasedExponent() != MaxBiasedExponent; }
    constexpr bool IsInfinity() const { return !IsFinite() && significand_ == IntegerBit; }
    constexpr bool IsNaN() const {
        return !IsFinite() && significand_ != IntegerBit && (significand_ & IntegerBit) != 0;
    }
    constexpr bool IsSignallingNaN() const { return IsNaN() && (significand_ & QuietBit) == 0; }

    constexpr Extended Negated() const {
        return Extended(!IsNegative(), BiasedExponent(), significand_);
    }
    constexpr Extended Magnitude() const { return Extended(false, BiasedExponent(), significand_); }

    static constexpr Extended Infinity(bool negative) {
        return Extended(negative, MaxBiasedExponent, IntegerBit);
    }
    // The x87's "real indefinite", the result of every invalid operation.
    static constexpr Extended Indefinite() {
        return Extended(true, MaxBiasedExponent, IntegerBit | QuietBit);
    }

    friend constexpr bool SameBits(Extended a, Extended b) {
        return a.significand_ == b.significand_ && a.signAndExponent_ == b.signAndExponent_;
    }

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

// The operations below are inline: the common case, in which every operand and the result
// are normal numbers, is settled here in a few integer instructions with the same rounding
// and the same flags; every other case (zeros, subnormals, infinities, NaNs, the encodings
// the x87 rejects, a result that over- or underflows) goes to the general code in namespace
// general, which follows the x87 there too.

// An integer, exactly (fild).
inline Extended ExtendedFromInteger(std::uint64_t value);

// The four operations, each rounded once.
inline Extended operator+(Extended a, Extended b);
inline Extended operator-(Extended a, Extended b);
inline Extended operator*(Extended a, Extended b);
inline Extended operator/(Extended a, Extended b);

// A constant divisor with the reciprocal of its significand worked out beforehand
// (floor((2^128 - 1) / s) - 2^64 for a normal significand s), so that a division by it
// needs two multiplications instead of a division instruction; the quotient is the same.
struct Divisor {
    constexpr Divisor() = default;
    constexpr explicit Divisor(Extended divisor)
        : value(divisor),
          reciprocal((divisor.Significand() & Extended::IntegerBit) == 0
                         ? 0 // not normal: never used
                         : static_cast<std::uint64_t>(~Uint128{0} / divisor.Significand())) {}
    Extended value;
    std::uint64_t reciprocal = 0;
};
inline Extended operator/(Extended a, const Divisor& b);

// To the nearest integer, ties to even, keeping the sign (frndint).
inline Extended RoundToInteger(Extended x);

// x * 2^n for an integer n, rounded once (fscale with an integral scale).
inline Extended ScaleByPowerOfTwo(Extended x, std::int32_t n);

// A double widened exactly (a signalling NaN is quieted with invalid operation).
inline Extended Widen(double value);

// The ways of rounding a value to double: the rounding field of the control word.
enum class Rounding : std::uint8_t { ToNearest = 0, Down = 1, Up = 2, TowardZero = 3 };

// Rounded once to double in the given direction; overflow, underflow and inexact as the
// x87 flags them when it stores a double. An encoding the x87 rejects gives the double's
// default NaN (negative, quiet) with invalid operation, as its store does.
inline double Narrow(Extended x, Rounding rounding = Rounding::ToNearest);

// Comparison of two values; NaN is unordered (invalid operation only for a signalling
// NaN, as fucom does), and so is an encoding the x87 rejects, always with invalid
// operation. A pseudo-denormal compares as the value it encodes.
enum class Ordering : std::int8_t { Less = -1, Equal = 0, Greater = 1, Unordered = 2 };
Ordering Compare(Extended a, Extended b);

// An integral value below 2^64 as an integer (the significand shifted into place); a
// value with a fraction loses it (rounded toward zero, unflagged: callers pass integers).
// A NaN, an infinity, a value of 2^64 or more and an encoding the x87 rejects give the
// x87's integer indefinite, 2^63, with invalid operation, as its store to an integer does.
inline std::uint64_t IntegralToUint64(Extended integral);

// The same operations for operands of every kind (Extended.cpp).
namespace general {
Extended Add(Extended a, Extended b);
Extended Subtract(Extended a, Extended b);
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);
Extended RoundToInteger(Extended x);
Extended ScaleByPowerOfTwo(Extended x, std::int32_t n);
Extended Widen(double value);
double Narrow(Extended x, Rounding rounding);
std::uint64_t IntegralToUint64(Extended integral);
} // namespace general

} // namespace vantrel

#include "core/arithmetic/ExtendedNormal.h"
