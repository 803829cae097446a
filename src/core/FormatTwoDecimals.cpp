#include "FormatTwoDecimals.h"

#include "DecimalMark.h"
#include "PowersOfTen.h"
#include "X87.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vantrel {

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
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased != 0)
        return biased - 1023;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    return (63 - __builtin_clzll(fraction)) - 1074;
}

// Digits before the decimal point of a magnitude with binary exponent E: floor(E * log10 2)
// + 1, with log10 2 taken as 19728 / 65536. The estimate is at most one too low.
int EstimatedDigitsBeforePoint(int binaryExponent) {
    const std::int64_t scaled = std::int64_t{binaryExponent} * 19728;
    const std::int64_t floor = scaled >= 0 ? scaled / 65536 : -((-scaled + 65535) / 65536);
    return static_cast<int>(floor) + 1;
}

void WriteEighteenDigits(std::uint64_t y, char* digits) {
    for (int i = SignificantDigits - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + y % 10);
        y /= 10;
    }
}

DecimalExpansion Rounded(const char* digits, int keep, int pointPosition, bool negative) {
    DecimalExpansion expansion{};
    expansion.pointPosition = static_cast<std::int16_t>(pointPosition);
    std::memcpy(expansion.digitText, digits, static_cast<std::size_t>(keep));
    expansion.digitCount = keep;
    while (expansion.digitCount > 0 && expansion.digitText[expansion.digitCount - 1] == '0')
        --expansion.digitCount;
    // Nothing left means the value is zero at two decimals: never written "-0.00".
    expansion.isNegative = negative && expansion.digitCount > 0;
    return expansion;
}

// Keeps digits[0 .. keep-1] and adds one to the last of them, carrying leftwards; a carry
// past the first digit leaves "1" one place further left.
DecimalExpansion RoundedUp(const char* digits, int keep, int pointPosition, bool negative) {
    DecimalExpansion expansion{};
    expansion.isNegative = negative;
    std::memcpy(expansion.digitText, digits, static_cast<std::size_t>(keep));
    int last = keep - 1;
    while (last >= 0 && expansion.digitText[last] == '9')
        --last; // a digit that reaches ten is dropped
    if (last < 0) {
        expansion.digitText[0] = '1';
        expansion.digitCount = 1;
        expansion.pointPosition = static_cast<std::int16_t>(pointPosition + 1);
        return expansion;
    }
    ++expansion.digitText[last];
    expansion.digitCount = last + 1;
    expansion.pointPosition = static_cast<std::int16_t>(pointPosition);
    return expansion;
}

DecimalExpansion Expand(double value) {
    if (value == 0.0)
        return {{}, 0, 0, false};
    if (std::isinf(value))
        return {{}, 0, InfinityPosition, false};
    if (std::isnan(value))
        return {{}, 0, NaNPosition, false};

    const bool negative = std::signbit(value);
    int digitsBeforePoint = EstimatedDigitsBeforePoint(BinaryExponent(value));
    const long double magnitude = std::fabs(static_cast<long double>(value));
    long double y =
        x87::RoundToInteger(ScaleByPowerOfTen(magnitude, SignificantDigits - digitsBeforePoint));
    if (y >= powers_of_ten::units[SignificantDigits]) { // the estimate was one too low
        y = x87::RoundToInteger(y / 10.0L);
        ++digitsBeforePoint;
    }
    char digits[SignificantDigits];
    WriteEighteenDigits(static_cast<std::uint64_t>(x87::IntegralToInt64(y)), digits);

    int roundingPosition = digitsBeforePoint + Decimals;
    if (roundingPosition < 0)
        return {{}, 0, 0, false};
    if (roundingPosition >= SignificantDigits)
        return Rounded(digits, SignificantDigits, digitsBeforePoint, negative);
    if (digits[roundingPosition] >= '5')
        return RoundedUp(digits, roundingPosition, digitsBeforePoint, negative);
    return Rounded(digits, roundingPosition, digitsBeforePoint, negative);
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
    const DecimalExpansion expansion = Expand(value);
    if (expansion.pointPosition == InfinityPosition)
        return "INF";
    if (expansion.pointPosition == NaNPosition)
        return "NAN";
    const char decimalMark = DecimalMark;
    if (expansion.pointPosition > SignificantDigits)
        return Scientific(expansion, decimalMark);
    return Fixed(expansion, decimalMark);
}

} // namespace vantrel
