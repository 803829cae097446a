#include "X87Implementation.h"
#include "X87Instructions.h"
#include "core/DecimalMark.h"
#include "core/arithmetic/DoubleBits.h"
#include "core/arithmetic/Uint128.h"

#include <cmath>
#include <cstdint>

namespace vantrel::x87reference {

namespace {

constexpr int SignificantDigits = 18;
constexpr int Decimals = 2;
// Point positions that stand for infinity and NaN rather than a place of the point.
constexpr std::int16_t InfinityPosition = 32767;
constexpr std::int16_t NaNPosition = -32768;

// The magnitude as 0.d1d2d3... x 10^pointPosition, with at most 18 digits, no leading
// and no trailing zero; no digits at all for zero.
struct DecimalExpansion {
    char digitText[SignificantDigits];
    int digitCount;
    std::int16_t pointPosition;
    bool isNegative;
};

// Binary exponent E of a finite non-zero double: 2^E <= |value| < 2^(E+1).
int BinaryExponent(double value) {
    const DoubleBits d = DoubleBits::Of(value);
    if (d.BiasedExponent() != 0)
        return d.BiasedExponent() - DoubleBits::Bias;
    return (63 - LeadingZeros(d.Fraction())) - 1074;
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

// Two nine-digit halves in 32-bit arithmetic, two digits at a time: a chain of 18 64-bit
// divisions would cost more than the rest of the conversion together.
void WriteNineDigits(std::uint32_t value, char* digits) {
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
    for (int last = 8; last >= 2; last -= 2) {
        const std::uint32_t pair = value % 100;
        value /= 100;
        digits[last] = pairs[2 * pair + 1];
        digits[last - 1] = pairs[2 * pair];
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

// The magnitude to 18 significant digits, rounded half away from zero at the second decimal.
void Expand(double value, DecimalExpansion& expansion) {
    expansion.digitCount = 0;
    expansion.pointPosition = 0;
    expansion.isNegative = false;
    if (value == 0.0)
        return;
    if (std::isinf(value)) {
        expansion.pointPosition = InfinityPosition;
        return;
    }
    if (std::isnan(value)) {
        expansion.pointPosition = NaNPosition;
        return;
    }

    int digitsBeforePoint = EstimatedDigitsBeforePoint(BinaryExponent(value));
    const long double magnitude = std::fabs(static_cast<long double>(value));
    long double y =
        x87::RoundToInteger(ScaleByPowerOfTen(magnitude, SignificantDigits - digitsBeforePoint));
    if (y >= powers_of_ten::units[SignificantDigits]) { // the estimate was one too low
        y = x87::RoundToInteger(y / 10.0L);
        ++digitsBeforePoint;
    }
    WriteEighteenDigits(static_cast<std::uint64_t>(x87::IntegralToInt64(y)), expansion.digitText);

    const int roundingPosition = digitsBeforePoint + Decimals;
    if (roundingPosition < 0) // below half a unit of the second decimal: zero
        return;
    expansion.pointPosition = static_cast<std::int16_t>(digitsBeforePoint);
    expansion.isNegative = std::signbit(value);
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

} // namespace

std::string FormatTwoDecimals(double value) {
    DecimalExpansion expansion;
    Expand(value, expansion);
    if (expansion.pointPosition == InfinityPosition)
        return "INF";
    if (expansion.pointPosition == NaNPosition)
        return "NAN";
    const char decimalMark = DecimalMark;
    if (expansion.pointPosition > SignificantDigits)
        return Scientific(expansion, decimalMark);
    return Fixed(expansion, decimalMark);
}

} // namespace vantrel::x87reference
