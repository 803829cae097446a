#pragma once

// Steps 2 to 4 of FormatTwoDecimals (FormatTwoDecimals.h): a magnitude scaled to an integer
// of 18 digits, and how many digits stand before its decimal point; with what both writers
// of those digits (TwoDecimalsFast.h, TwoDecimalsGeneral.h) share.

#include "core/PowersOfTen.h"
#include "core/arithmetic/DoubleBits.h"
#include "core/arithmetic/StatusFlags.h"

#include <cstdint>

namespace vantrel::two_decimals {

inline constexpr int SignificantDigits = 18;
inline constexpr int Decimals = 2;

// 10^0 to 10^19 as integers.
struct IntegerPowers {
    std::uint64_t of[20];
    constexpr IntegerPowers() : of() {
        of[0] = 1;
        for (int n = 1; n < 20; ++n)
            of[n] = of[n - 1] * 10;
    }
};
inline constexpr IntegerPowers IntegerPowersOfTen;

constexpr std::uint64_t PowerOfTen(int n) {
    return IntegerPowersOfTen.of[n];
}

// "00" to "99", two characters a number, for writing digits two at a time.
inline constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";

// y and N after step 4. y is below 10^18: the division of step 4 could round up to 10^18
// only from a y within 5 of 10^19, which would take a double closer than 10^-18,
// relatively, to a power of ten without being one.
struct ScaledDigits {
    std::uint64_t y;
    int digitsBeforePoint;
};

// Steps 2 to 4 for a finite non-zero value (its magnitude), with the flags of their
// arithmetic; always inlined into its one caller, FormatTwoDecimals, with the fast writers.
inline ScaledDigits ScaleToEighteenDigits(double value);

namespace detail {

// Binary exponent E of a finite non-zero double: 2^E <= |value| < 2^(E+1).
inline int BinaryExponent(double value) {
    const DoubleBits d = DoubleBits::Of(value);
    if (d.BiasedExponent() != 0)
        return d.BiasedExponent() - DoubleBits::Bias;
    return (63 - LeadingZeros(d.Fraction())) - 1074;
}

// Step 2: floor(E * log10 2) + 1, with log10 2 taken as 19728 / 65536. The estimate is at
// most one too low; it is one too high only at the bottom of two binades near 10^-264 and
// 10^-205, which write as "0.00" all the same.
inline int EstimatedDigitsBeforePoint(int binaryExponent) {
    const std::int64_t scaled = std::int64_t{binaryExponent} * 19728;
    const std::int64_t floor = scaled >= 0 ? scaled / 65536 : -((-scaled + 65535) / 65536);
    return static_cast<int>(floor) + 1;
}

// Step 4's y / 10, rounded to extended, then to an integer, for an integer y below 10^19:
// with q = y div 10 below 2^60, the quotient keeps at least four bits of its fraction r/10,
// and rounding r/10 to four bits moves it by at most 1/32, never across 1/2 unless it is
// 1/2. So the two roundings give q + r/10 rounded to the nearest integer, ties (r = 5) to
// even, and both flag inexact exactly when r is not 0.
inline std::uint64_t DividedByTenAndRounded(std::uint64_t y) {
    const std::uint64_t quotient = y / 10, remainder = y % 10;
    if (remainder != 0)
        SetStatusFlags(flags::Inexact);
    return RoundsUp<std::uint64_t>(remainder, 5, false, (quotient & 1) != 0) ? quotient + 1
                                                                             : quotient;
}

// Step 3 in integers for the common case: a normal magnitude scaled up by one entry of the
// units table (18 - N from 1 to 31). The product of the two significands is rounded to 64
// bits, to nearest with ties to even, and that to an integer, as the multiplication and
// RoundToInteger round them; inexact is flagged when either drops anything. False, with
// nothing flagged, in any other case.
inline bool ScaledUpAndRounded(double value, int n, std::uint64_t& y) {
    const DoubleBits d = DoubleBits::Of(value);
    if (n <= 0 || n >= powers_of_ten::UnitCount || !d.IsNormal())
        return false;
    const Extended power = powers_of_ten::units[n];
    const Uint128 product =
        Uint128{Extended::IntegerBit | (d.Fraction() << 11)} * power.Significand();
    const bool top = (product >> 127) != 0;
    // The product's place: kept * 2^exponent.
    int exponent = d.BiasedExponent() - DoubleBits::Bias - Extended::Bias - 63 +
                   power.BiasedExponent() + (top ? 1 : 0);
    const RoundedWord rounded = RoundToTopWord(top ? product : product << 1, false, exponent);
    const int shift = -exponent;
    if (shift < 1 || shift > 63) // below one or beyond 2^64: the operations decide
        return false;
    const std::uint64_t fraction = rounded.kept & ((std::uint64_t{1} << shift) - 1);
    y = rounded.kept >> shift;
    if (RoundsUp(fraction, std::uint64_t{1} << (shift - 1), false, (y & 1) != 0))
        ++y;
    if (rounded.inexact || fraction != 0)
        SetStatusFlags(flags::Inexact);
    return true;
}

} // namespace detail

[[gnu::always_inline]] inline ScaledDigits ScaleToEighteenDigits(double value) {
    using namespace detail;
    int digitsBeforePoint = EstimatedDigitsBeforePoint(BinaryExponent(value));
    std::uint64_t digits;
    if (!ScaledUpAndRounded(value, SignificantDigits - digitsBeforePoint, digits)) {
        const Extended magnitude = Widen(value).Magnitude();
        const Extended y =
            RoundToInteger(ScaleByPowerOfTen(magnitude, SignificantDigits - digitsBeforePoint));
        digits = IntegralToUint64(y);
    }
    // y is a finite integer below 10^19 (the estimate is at most one too low), so comparing
    // it as an integer is comparing the extended values.
    if (digits < PowerOfTen(SignificantDigits))
        return {digits, digitsBeforePoint};
    return {DividedByTenAndRounded(digits), digitsBeforePoint + 1}; // one too low
}

} // namespace vantrel::two_decimals
