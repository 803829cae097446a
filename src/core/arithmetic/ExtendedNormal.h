#pragma once

// The operations of Extended.h for normal operands (a biased exponent from 1 to 0x7FFE and
// the integer bit set) whose rounded result is normal too: the common case, inline.
//
// Rounding contract: the same as Extended.h's. The exact result is formed as a 128-bit
// integer with its top bit set (the division forms its 64-bit quotient and a summary of its
// remainder instead, by one division instruction, or by two multiplications with the
// reciprocal of a constant divisor), rounded once to its top 64 bits, to nearest with ties
// to even; the only condition such a result can meet is inexact. When either operand is
// not normal, or the rounded result would over- or underflow, nothing is flagged here and
// the general code (namespace general, Extended.cpp) computes the operation from the start.

#include "core/arithmetic/DoubleBits.h"
#include "core/arithmetic/StatusFlags.h"

namespace vantrel {

namespace normal {

inline bool IsNormal(Extended x) {
    return static_cast<std::uint16_t>(x.BiasedExponent() - 1) < Extended::MaxBiasedExponent - 1 &&
           (x.Significand() & Extended::IntegerBit) != 0;
}

// Both at once, with one branch for the caller.
inline bool AreNormal(Extended a, Extended b) {
    const unsigned limit = Extended::MaxBiasedExponent - 1;
    const unsigned exponents = static_cast<unsigned>(a.BiasedExponent() - 1u < limit) &
                               static_cast<unsigned>(b.BiasedExponent() - 1u < limit);
    return (exponents & static_cast<unsigned>((a.Significand() & b.Significand()) >> 63)) != 0;
}

// Rounds (-1)^negative * significand * 2^(biased - Bias - 127), the significand's top bit
// set, to its top 64 bits. False, with nothing flagged, when the result is not normal.
inline bool Round(bool negative, std::int32_t biased, Uint128 significand, Extended& result) {
    const RoundedWord rounded = RoundToTopWord(significand, false, biased);
    if (biased < 1 || biased >= Extended::MaxBiasedExponent)
        return false;
    if (rounded.inexact)
        SetStatusFlags(flags::Inexact);
    result = Extended(negative, static_cast<std::uint16_t>(biased), rounded.kept);
    return true;
}

// The magnitude's encoding, which orders as the magnitude does.
inline Uint128 MagnitudeKey(Extended x) {
    return (Uint128{x.BiasedExponent()} << 64) | x.Significand();
}

// The sum of two normal values, the smaller aligned below the larger (AlignedWithSticky).
inline bool Add(Extended a, Extended b, Extended& result) {
    if (MagnitudeKey(a) < MagnitudeKey(b)) {
        const Extended larger = b;
        b = a;
        a = larger;
    }
    const Uint128 largeBits = Uint128{a.Significand()} << 63;
    const Uint128 smallBits =
        AlignedWithSticky(b.Significand(), a.BiasedExponent() - b.BiasedExponent());
    const Uint128 sum =
        a.IsNegative() == b.IsNegative() ? largeBits + smallBits : largeBits - smallBits;
    if (sum == 0) {
        result = Extended(); // x - x is +0 when rounding to nearest
        return true;
    }
    const int shift = LeadingZeros(sum);
    return Round(a.IsNegative(), a.BiasedExponent() + 1 - shift, sum << shift, result);
}

// (high * 2^64 + low) / divisor for high < divisor: the quotient and the remainder.
struct WideQuotient {
    std::uint64_t quotient;
    std::uint64_t remainder;
};
inline WideQuotient DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__) && !defined(VANTREL_PORTABLE_INT128)
    // One divq; the compiler would call a general 128-bit division routine instead.
    std::uint64_t quotient, remainder;
    __asm__("divq %[divisor]"
            : "=a"(quotient), "=d"(remainder)
            : [divisor] "r"(divisor), "a"(low), "d"(high)
            : "cc");
    return {quotient, remainder};
#else
    const auto quotient = static_cast<std::uint64_t>(((Uint128{high} << 64) | low) / divisor);
    return {quotient, low - quotient * divisor}; // the remainder fits in 64 bits
#endif
}

// The quotient of two normal values: with both significands normalised, one 128-by-64-bit
// division gives exactly 64 bits of quotient; the remainder tells where the rest lies
// against half a unit. `divide` is the division of the significands.
template <typename Significands>
bool Divide(Extended a, Extended b, Significands divide, Extended& result) {
    const std::uint64_t dividend = a.Significand(), divisor = b.Significand();
    const int up = dividend < divisor ? 64 : 63;
    const WideQuotient q = up == 64 ? divide(dividend, 0) : divide(dividend >> 1, dividend << 63);
    return Round(a.IsNegative() != b.IsNegative(),
                 a.BiasedExponent() - b.BiasedExponent() - up + 63 + Extended::Bias,
                 (Uint128{q.quotient} << 64) | DroppedBitsOfRemainder(q.remainder, divisor),
                 result);
}

// (high * 2^64 + low) / divisor for high < divisor, through the divisor's reciprocal
// (Divisor::reciprocal): two multiplications and at most two corrections instead of a
// division instruction (Moller and Granlund, "Improved division by invariant integers",
// 2011, algorithm 4).
inline WideQuotient DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                               std::uint64_t reciprocal) {
    const Uint128 estimate = Uint128{reciprocal} * high + ((Uint128{high} << 64) | low);
    auto quotient = static_cast<std::uint64_t>(estimate >> 64) + 1;
    std::uint64_t remainder = low - quotient * divisor;
    if (remainder > static_cast<std::uint64_t>(estimate)) {
        --quotient;
        remainder += divisor;
    }
    if (remainder >= divisor) {
        ++quotient;
        remainder -= divisor;
    }
    return {quotient, remainder};
}

} // namespace normal

inline Extended ExtendedFromInteger(std::uint64_t value) {
    if (value == 0)
        return Extended();
    const int shift = LeadingZeros(value);
    return Extended(false, static_cast<std::uint16_t>(63 - shift + Extended::Bias), value << shift);
}

inline Extended operator+(Extended a, Extended b) {
    Extended result;
    if (normal::AreNormal(a, b) && normal::Add(a, b, result))
        return result;
    return general::Add(a, b);
}

inline Extended operator-(Extended a, Extended b) {
    Extended result;
    if (normal::AreNormal(a, b) && normal::Add(a, b.Negated(), result))
        return result;
    return general::Subtract(a, b);
}

inline Extended operator*(Extended a, Extended b) {
    if (normal::AreNormal(a, b)) {
        // Two significands of 64 bits with the top bit set: a product in [2^126, 2^128).
        const Uint128 product = Uint128{a.Significand()} * b.Significand();
        const int top = static_cast<int>(product >> 127);
        Extended result;
        if (normal::Round(a.IsNegative() != b.IsNegative(),
                          a.BiasedExponent() + b.BiasedExponent() - Extended::Bias + top,
                          product << (1 - top), result))
            return result;
    }
    return general::Multiply(a, b);
}

inline Extended operator/(Extended a, Extended b) {
    Extended result;
    const auto divide = [b](std::uint64_t high, std::uint64_t low) {
        return normal::DivideWide(high, low, b.Significand());
    };
    if (normal::AreNormal(a, b) && normal::Divide(a, b, divide, result))
        return result;
    return general::Divide(a, b);
}

inline Extended operator/(Extended a, const Divisor& b) {
    Extended result;
    const auto divide = [&b](std::uint64_t high, std::uint64_t low) {
        return normal::DivideWide(high, low, b.value.Significand(), b.reciprocal);
    };
    if (normal::AreNormal(a, b.value) && normal::Divide(a, b.value, divide, result))
        return result;
    return general::Divide(a, b.value);
}

inline Extended RoundToInteger(Extended x) {
    const int biased = x.BiasedExponent();
    if (normal::IsNormal(x) && biased >= Extended::Bias && biased < Extended::Bias + 63) {
        // 1 <= |x| < 2^63: the integer part and the dropped fraction both fit in 64 bits.
        const int shift = Extended::Bias + 63 - biased;
        const std::uint64_t significand = x.Significand();
        const std::uint64_t dropped = significand & ((std::uint64_t{1} << shift) - 1);
        std::uint64_t units = significand >> shift;
        if (RoundsUp(dropped, std::uint64_t{1} << (shift - 1), false, (units & 1) != 0))
            ++units;
        if (dropped != 0)
            SetStatusFlags(flags::Inexact);
        const Extended magnitude = ExtendedFromInteger(units);
        return x.IsNegative() ? magnitude.Negated() : magnitude;
    }
    return general::RoundToInteger(x);
}

inline Extended ScaleByPowerOfTwo(Extended x, std::int32_t n) {
    const std::int64_t biased = std::int64_t{x.BiasedExponent()} + n;
    if (normal::IsNormal(x) && biased >= 1 && biased < Extended::MaxBiasedExponent)
        return Extended(x.IsNegative(), static_cast<std::uint16_t>(biased), x.Significand());
    return general::ScaleByPowerOfTwo(x, n);
}

inline Extended Widen(double value) {
    const DoubleBits d = DoubleBits::Of(value);
    if (d.IsNormal())
        return Extended(
            d.IsNegative(),
            static_cast<std::uint16_t>(d.BiasedExponent() - DoubleBits::Bias + Extended::Bias),
            Extended::IntegerBit | (d.Fraction() << 11));
    return general::Widen(value);
}

inline double Narrow(Extended x, Rounding rounding) {
    const std::int32_t biased = x.BiasedExponent() - Extended::Bias + DoubleBits::Bias;
    if (rounding == Rounding::ToNearest && normal::IsNormal(x) && biased >= 1 &&
        biased < DoubleBits::MaxBiasedExponent - 1) {
        // 53 of the 64 bits kept; a carry out of them can reach at most the next exponent,
        // which is still below the double's infinity.
        std::uint64_t kept = x.Significand() >> 11;
        const std::uint64_t dropped = x.Significand() & 0x7FF;
        if (RoundsUp<std::uint64_t>(dropped, 0x400, false, (kept & 1) != 0))
            ++kept;
        if (dropped != 0)
            SetStatusFlags(flags::Inexact);
        // The integer bit adds one to the exponent field below, and a carry into 2^53 one
        // more, as it should.
        const std::uint64_t sign = x.IsNegative() ? DoubleBits::SignBit : 0;
        return DoubleBits(
                   sign |
                   (((static_cast<std::uint64_t>(biased) - 1) << DoubleBits::FractionBits) + kept))
            .Value();
    }
    return general::Narrow(x, rounding);
}

inline std::uint64_t IntegralToUint64(Extended integral) {
    const int biased = integral.BiasedExponent();
    if (normal::IsNormal(integral) && biased >= Extended::Bias && biased < Extended::Bias + 64)
        return integral.Significand() >> (Extended::Bias + 63 - biased);
    return general::IntegralToUint64(integral);
}

} // namespace vantrel
