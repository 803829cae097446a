#include "FormatTwoDecimals.h"

#include "DecimalMark.h"
#include "FloatingPoint.h"
#include "PowersOfTen.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vantrel {

namespace {

constexpr int SignificantDigits = 18;
constexpr int Decimals = 2;

// The magnitude as 0.d1d2d3... x 10^pointPosition, with at most 18 digits, no leading
// and no trailing zero; no digits at all for zero. Infinity and NaN are written before
// any expansion is made.
struct DecimalExpansion {
    char digitText[SignificantDigits];
    int digitCount;
    std::int16_t pointPosition;
    bool isNegative;
};

// Binary exponent E of a finite non-zero double: 2^E <= |value| < 2^(E+1).
int BinaryExponent(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased != 0)
        return biased - 1023;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    return (63 - __builtin_clzll(fraction)) - 1074;
}

// 10^0 to 10^19 as integers.
struct IntegerPowers {
    std::uint64_t of[20];
    constexpr IntegerPowers() : of() {
        of[0] = 1;
        for (int n = 1; n < 20; ++n)
            of[n] = of[n - 1] * 10;
    }
};
constexpr IntegerPowers PowersOfTen;

constexpr std::uint64_t PowerOfTen(int n) {
    return PowersOfTen.of[n];
}

// Digits before the decimal point of a magnitude with binary exponent E: floor(E * log10 2)
// + 1, with log10 2 taken as 19728 / 65536. The estimate is at most one too low; it is one
// too high only at the bottom of two binades near 10^-264 and 10^-205, which write as
// "0.00" all the same.
int EstimatedDigitsBeforePoint(int binaryExponent) {
    const std::int64_t scaled = std::int64_t{binaryExponent} * 19728;
    const std::int64_t floor = scaled >= 0 ? scaled / 65536 : -((-scaled + 65535) / 65536);
    return static_cast<int>(floor) + 1;
}

constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324"
                              "25262728293031323334353637383940414243444546474849"
                              "50515253545556575859606162636465666768697071727374"
                              "75767778798081828384858687888990919293949596979899";

// Two nine-digit halves in 32-bit arithmetic, two digits at a time: a chain of 18 64-bit
// divisions would cost more than the rest of the conversion together.
void WriteNineDigits(std::uint32_t value, char* digits) {
    for (int last = 8; last >= 2; last -= 2) {
        const std::uint32_t pair = value % 100;
        value /= 100;
        digits[last] = DigitPairs[2 * pair + 1];
        digits[last - 1] = DigitPairs[2 * pair];
    }
    digits[0] = static_cast<char>('0' + value);
}

void WriteEighteenDigits(std::uint64_t y, char* digits) {
    constexpr std::uint64_t billion = 1000000000;
    WriteNineDigits(static_cast<std::uint32_t>(y / billion), digits);
    WriteNineDigits(static_cast<std::uint32_t>(y % billion), digits + 9);
}

// Keeps the first `keep` digits and drops trailing zeros; nothing left means the value is
// zero at two decimals, which is never written "-0.00".
void Keep(DecimalExpansion& expansion, int keep) {
    while (keep > 0 && expansion.digitText[keep - 1] == '0')
        --keep;
    expansion.digitCount = keep;
    if (keep == 0)
        expansion.isNegative = false;
}

// Keeps the first `keep` digits and adds one to the last of them, carrying leftwards: a
// digit that reaches ten is dropped, and a carry past the first digit leaves "1" one
// place further left.
void KeepRoundedUp(DecimalExpansion& expansion, int keep) {
    int last = keep - 1;
    while (last >= 0 && expansion.digitText[last] == '9')
        --last;
    if (last < 0) {
        expansion.digitText[0] = '1';
        expansion.digitCount = 1;
        ++expansion.pointPosition;
        return;
    }
    ++expansion.digitText[last];
    expansion.digitCount = last + 1;
}

// Steps 3 to 5: the magnitude scaled to an integer of 18 digits, and how many digits stand
// before the decimal point.
struct ScaledDigits {
    std::uint64_t y;
    int digitsBeforePoint;
};

// Step 5's y / 10, rounded to extended, then to an integer, for an integer y below 10^19:
// with q = y div 10 below 2^60, the quotient keeps at least four bits of its fraction r/10,
// and rounding r/10 to four bits moves it by at most 1/32, never across 1/2 unless it is
// 1/2. So the two roundings give q + r/10 rounded to the nearest integer, ties (r = 5) to
// even, and both flag inexact exactly when r is not 0.
std::uint64_t DividedByTenAndRounded(std::uint64_t y) {
    const std::uint64_t quotient = y / 10, remainder = y % 10;
    if (remainder != 0)
        SetStatusFlags(flags::Inexact);
    return quotient + (remainder > 5 || (remainder == 5 && (quotient & 1) != 0) ? 1 : 0);
}

// Step 4 in integers for the common case: a normal magnitude scaled up by one entry of the
// units table (18 - N from 1 to 31). The product of the two significands is rounded to 64
// bits, to nearest with ties to even, and that to an integer, as the multiplication and
// RoundToInteger round them; inexact is flagged when either drops anything. False, with
// nothing flagged, in any other case.
bool ScaledUpAndRounded(double value, int n, std::uint64_t& y) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
    if (n <= 0 || n >= powers_of_ten::UnitCount || exponent == 0 || exponent == 0x7FF)
        return false;
    const Extended power = powers_of_ten::units[n];
    const Uint128 product = Uint128{Extended::IntegerBit | (bits << 11)} * power.Significand();
    const bool top = (product >> 127) != 0;
    const Uint128 normalised = top ? product : product << 1;
    std::uint64_t kept = static_cast<std::uint64_t>(normalised >> 64);
    const auto dropped = static_cast<std::uint64_t>(normalised);
    // The product's place: kept * 2^-shift.
    int shift = 1023 - exponent + Extended::Bias + 63 - power.BiasedExponent() - (top ? 1 : 0);
    if (dropped > normal::Half || (dropped == normal::Half && (kept & 1) != 0)) {
        if (++kept == 0) {
            kept = Extended::IntegerBit;
            --shift;
        }
    }
    if (shift < 1 || shift > 63) // below one or beyond 2^64: the operations decide
        return false;
    const std::uint64_t fraction = kept & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    y = kept >> shift;
    if (fraction > half || (fraction == half && (y & 1) != 0))
        ++y;
    if ((dropped | fraction) != 0)
        SetStatusFlags(flags::Inexact);
    return true;
}

ScaledDigits ScaleToEighteenDigits(double value) {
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

// Steps 6 to 11: the 18 digits rounded half away from zero at the second decimal.
void Expand(const ScaledDigits& scaled, bool negative, DecimalExpansion& expansion) {
    expansion.digitCount = 0;
    expansion.pointPosition = 0;
    expansion.isNegative = false;
    WriteEighteenDigits(scaled.y, expansion.digitText);

    const int roundingPosition = scaled.digitsBeforePoint + Decimals;
    if (roundingPosition < 0) // below half a unit of the second decimal: zero
        return;
    expansion.pointPosition = static_cast<std::int16_t>(scaled.digitsBeforePoint);
    expansion.isNegative = negative;
    if (roundingPosition >= SignificantDigits)
        Keep(expansion, SignificantDigits);
    else if (expansion.digitText[roundingPosition] >= '5')
        KeepRoundedUp(expansion, roundingPosition);
    else
        Keep(expansion, roundingPosition);
}

class TextBuilder {
public:
    void Put(char c) { text_[length_++] = c; }
    void Put(const char* from, int count) {
        for (int i = 0; i < count; ++i)
            Put(from[i]);
    }
    void PutRepeated(char c, int count) {
        for (int i = 0; i < count; ++i)
            Put(c);
    }
    void PutUnsigned(int value) {
        char reversed[8];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0)
            Put(reversed[--count]);
    }
    std::string Text() const { return std::string(text_, static_cast<std::size_t>(length_)); }

private:
    // Sign, 18 digits, point and two decimals, or sign, 18 digits, mark, E and exponent.
    char text_[32];
    int length_ = 0;
};

std::string Scientific(const DecimalExpansion& expansion, char decimalMark) {
    TextBuilder text;
    if (expansion.isNegative)
        text.Put('-');
    text.Put(expansion.digitText[0]);
    if (expansion.digitCount > 1) {
        text.Put(decimalMark);
        text.Put(expansion.digitText + 1, expansion.digitCount - 1);
    }
    text.Put('E');
    text.PutUnsigned(expansion.pointPosition - 1);
    return text.Text();
}

std::string Fixed(const DecimalExpansion& expansion, char decimalMark) {
    TextBuilder text;
    if (expansion.isNegative)
        text.Put('-');
    const int point = expansion.pointPosition;
    int written = 0;
    if (point <= 0) {
        text.Put('0');
    } else {
        written = point < expansion.digitCount ? point : expansion.digitCount;
        text.Put(expansion.digitText, written);
        text.PutRepeated('0', point - written);
    }
    text.Put(decimalMark);
    int decimalsWritten = 0;
    if (point < 0) {
        decimalsWritten = -point < Decimals ? -point : Decimals;
        text.PutRepeated('0', decimalsWritten);
    }
    const int remaining = expansion.digitCount - written;
    const int fromDigits =
        remaining < Decimals - decimalsWritten ? remaining : Decimals - decimalsWritten;
    text.Put(expansion.digitText + written, fromDigits);
    text.PutRepeated('0', Decimals - decimalsWritten - fromDigits);
    return text.Text();
}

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
constexpr ReciprocalsOfPowersOfTen Reciprocals;

std::uint64_t DivideByPowerOfTen(std::uint64_t y, int k) {
    if (k == 0)
        return y;
    const Reciprocal& r = Reciprocals.of[k];
    return static_cast<std::uint64_t>((Uint128{y} * r.multiplier) >> r.shift);
}

// Writes the decimal digits of value so that the last one stands just before `end`.
void WriteDigitsEndingAt(std::uint64_t value, char* end) {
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

// The text as a string (of the usual length it fits the string's own buffer).
[[gnu::always_inline]] inline std::string ShortText(const char* text, int length) {
    return std::string(text, static_cast<std::size_t>(length));
}

// Steps 6 to 11 and the layout of B2 at once, for a rounding position p = N + 2 from 0 to
// 19 (within the 18 digits or one place past them). The digits kept, with the carry of
// their rounding, are those of kept = y / 10^(17 - p) rounded half up at its last digit
// (y 10^(p - 18) for p >= 18, nothing dropped), so the magnitude with two decimals is
// kept / 100: the text is kept / 100, the mark and kept mod 100 in two digits, with the
// sign unless kept is zero.
int WriteFixed(const ScaledDigits& scaled, bool negative, char decimalMark, char* text) {
    const int roundingPosition = scaled.digitsBeforePoint + Decimals;
    std::uint64_t kept;
    if (roundingPosition >= SignificantDigits) {
        kept = scaled.y * PowerOfTen(roundingPosition - SignificantDigits);
    } else {
        // The digits up to d[p], rounded half up at d[p]: floor((floor(y / a) + 5) / 10) for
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

// Steps 6 to 8 and the layout of B1 at once, for a magnitude of 10^18 or more (N > 18)
// whose 18 digits are y's (10^17 <= y < 10^18): all 18 kept, trailing zeros dropped.
int WriteScientific(const ScaledDigits& scaled, bool negative, char decimalMark, char* text) {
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

} // namespace

std::string FormatTwoDecimals(double value) {
    if (value == 0.0)
        return Fixed(DecimalExpansion{{}, 0, 0, false}, DecimalMark);
    if (std::isinf(value))
        return "INF";
    if (std::isnan(value))
        return "NAN";
    const ScaledDigits scaled = ScaleToEighteenDigits(value);
    const char decimalMark = DecimalMark;
    const int point = scaled.digitsBeforePoint;
    char text[32];
    if (scaled.y < PowerOfTen(SignificantDigits) && point >= -Decimals && point < SignificantDigits)
        return ShortText(text, WriteFixed(scaled, std::signbit(value), decimalMark, text));
    if (scaled.y >= PowerOfTen(SignificantDigits - 1) && scaled.y < PowerOfTen(SignificantDigits) &&
        point > SignificantDigits)
        return ShortText(text, WriteScientific(scaled, std::signbit(value), decimalMark, text));
    DecimalExpansion expansion;
    Expand(scaled, std::signbit(value), expansion);
    if (expansion.pointPosition > SignificantDigits)
        return Scientific(expansion, decimalMark);
    return Fixed(expansion, decimalMark);
}

} // namespace vantrel
