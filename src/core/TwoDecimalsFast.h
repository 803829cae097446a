#pragma once

// The fast writers of FormatTwoDecimals (FormatTwoDecimals.h): steps 5 to 9 at once, in
// integer arithmetic on y, for the cases a user meets; inline, so that the common case
// is one function. FormatTwoDecimals.cpp says which values they take.

#include "core/EighteenDigits.h"
#include "core/arithmetic/Uint128.h"

namespace vantrel::two_decimals {

// The longest text either writer makes: a sign, 18 digits, the mark and two decimals, or
// a sign, 18 digits, the mark, "E" and four exponent digits.
inline constexpr int MaxTextLength = 32;

// The fixed layout, for a y of exactly 18 digits (10^17 <= y < 10^18), as steps 2 to 4
// give it, and N from -2 to 17 (the place of the second decimal, p = N + 2, from 0 to 19):
// the integer part is taken to have N digits. Writes the text to `text`, returns its
// length.
inline int WriteFixed(const ScaledDigits& scaled, bool negative, char decimalMark, char* text);

// The scientific layout, for a y of exactly 18 digits (10^17 <= y < 10^18) and N > 18.
inline int WriteScientific(const ScaledDigits& scaled, bool negative, char decimalMark, char* text);

namespace detail {

// floor(y / 10^k) for y below 2^61 and k from 1 to 18, as a multiplication: with
// 2^L >= 10^k * 2^61 and M = floor(2^L / 10^k) + 1 (below 2^64), y M / 2^L exceeds y / 10^k
// by less than y / 2^L <= 1 / 10^k, too little to reach the next integer.
struct Reciprocal {
    std::uint64_t multiplier;
    int shift;
};
struct ReciprocalsOfPowersOfTen {
    Reciprocal of[SignificantDigits + 1];
    constexpr ReciprocalsOfPowersOfTen() : of() {
        for (int k = 1; k <= SignificantDigits; ++k) {
            int bits = 0; // of 10^k - 1, so that 2^bits >= 10^k
            while ((PowerOfTen(k) - 1) >> bits != 0)
                ++bits;
            const int shift = 64 + (bits > 3 ? bits - 3 : 0);
            of[k] = {static_cast<std::uint64_t>((Uint128{1} << shift) / PowerOfTen(k) + 1), shift};
        }
    }
};
inline constexpr ReciprocalsOfPowersOfTen Reciprocals;

inline std::uint64_t DivideByPowerOfTen(std::uint64_t y, int k) {
    if (k == 0)
        return y;
    const Reciprocal& r = Reciprocals.of[k];
    return static_cast<std::uint64_t>((Uint128{y} * r.multiplier) >> r.shift);
}

// Writes the decimal digits of value so that the last one stands just before `end`.
inline void WriteDigitsEndingAt(std::uint64_t value, char* end) {
    while (value >= 100) {
        const auto pair = static_cast<unsigned>(value % 100);
        value /= 100;
        *--end = DigitPairs[2 * pair + 1];
        *--end = DigitPairs[2 * pair];
    }
    if (value >= 10) {
        *--end = DigitPairs[2 * value + 1];
        *--end = DigitPairs[2 * value];
    } else {
        *--end = static_cast<char>('0' + value);
    }
}

} // namespace detail

// Steps 5 to 8: the digits kept, with the carry of their rounding, are those of kept =
// y / 10^(17 - p) rounded half up at its last digit (y 10^(p - 18) for p >= 18, nothing
// dropped), so the magnitude with two decimals is kept / 100. Step 9: the text is kept /
// 100, the mark and kept mod 100 in two digits, with the sign unless kept is zero.
inline int WriteFixed(const ScaledDigits& scaled, bool negative, char decimalMark, char* text) {
    using namespace detail;
    const int roundingPosition = scaled.digitsBeforePoint + Decimals;
    std::uint64_t kept;
    if (roundingPosition >= SignificantDigits) {
        kept = scaled.y * PowerOfTen(roundingPosition - SignificantDigits);
    } else {
        // d1 ... dp, rounded up when d(p+1) is 5 or more: floor((floor(y / a) + 5) / 10) for
        // a = 10^(17 - p), which is floor((y + 5 a) / (10 a)); y + 5 a is below 1.5 * 10^18.
        const int dropped = SignificantDigits - roundingPosition;
        kept = DivideByPowerOfTen(scaled.y + 5 * PowerOfTen(dropped - 1), dropped);
    }
    // The integer part has N digits (one more when the rounding carried past the first),
    // or is "0".
    const std::uint64_t integer = kept / 100;
    const int point = scaled.digitsBeforePoint;
    const int integerDigits = point <= 0 ? 1 : integer >= PowerOfTen(point) ? point + 1 : point;
    int length = 0;
    if (negative && kept != 0)
        text[length++] = '-';
    length += integerDigits;
    WriteDigitsEndingAt(integer, text + length);
    text[length++] = decimalMark;
    const auto decimals = static_cast<unsigned>(kept % 100);
    text[length++] = DigitPairs[2 * decimals];
    text[length++] = DigitPairs[2 * decimals + 1];
    return length;
}

// For N > 18 step 7 keeps all 18 digits, and step 8 drops y's trailing zeros.
inline int WriteScientific(const ScaledDigits& scaled, bool negative, char decimalMark,
                           char* text) {
    using namespace detail;
    std::uint64_t digits = scaled.y;
    int count = SignificantDigits;
    while (digits % 100 == 0) {
        digits /= 100;
        count -= 2;
    }
    if (digits % 10 == 0) {
        digits /= 10;
        --count;
    }
    int length = 0;
    if (negative)
        text[length++] = '-';
    // The first digit, then the mark and the others if there are any.
    WriteDigitsEndingAt(digits, text + length + count + 1);
    text[length] = text[length + 1];
    length += count == 1 ? 1 : count + 1;
    if (count > 1)
        text[length - count] = decimalMark;
    text[length++] = 'E';
    const auto exponent = static_cast<std::uint64_t>(scaled.digitsBeforePoint - 1);
    length += exponent >= 1000 ? 4 : exponent >= 100 ? 3 : 2;
    WriteDigitsEndingAt(exponent, text + length);
    return length;
}

} // namespace vantrel::two_decimals
