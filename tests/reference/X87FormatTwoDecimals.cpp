// FormatTwoDecimals (core/FormatTwoDecimals.h) with y and N computed by the x87 unit
// (steps 2 to 4), and the rounding and layout (steps 5 to 9) written independently of
// the core's writers: the magnitude is counted in hundredths, rounded half away from
// zero in one integer division, and the fixed text is that count's quotient and
// remainder by 100; the core works on the digits instead.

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

// A count of hundredths: up to y 10^2, which needs more than 64 bits.
__extension__ typedef unsigned __int128 Hundredths;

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

// The magnitude as y 10^(N - 18), y an integer below 10^18.
struct Scaled {
    std::uint64_t y;
    int digitsBeforePoint;
};

// Steps 2 to 4 on the x87 unit, for a finite non-zero value.
Scaled ScaleToEighteenDigits(double value) {
    int digitsBeforePoint = EstimatedDigitsBeforePoint(BinaryExponent(value));
    const long double magnitude = std::fabs(static_cast<long double>(value));
    long double y =
        x87::RoundToInteger(ScaleByPowerOfTen(magnitude, SignificantDigits - digitsBeforePoint));
    if (y >= powers_of_ten::units[SignificantDigits]) { // the estimate was one too low
        y = x87::RoundToInteger(y / 10.0L);
        ++digitsBeforePoint;
    }
    return {static_cast<std::uint64_t>(x87::IntegralToInt64(y)), digitsBeforePoint};
}

Hundredths TenToThe(int n) {
    Hundredths power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

std::string InDecimal(Hundredths value) {
    std::string reversed;
    do {
        reversed += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return std::string(reversed.rbegin(), reversed.rend());
}

// Steps 5 to 7 for N <= 18: y 10^(N - 18) rounded half away from zero to a whole number
// of hundredths, H = y 10^(p - 18) with p = N + 2. For p below 18 one hundredth is
// 10^(18 - p) units of y, and adding half of one before dividing rounds a remainder of
// half or more up, as step 7's d(p+1) of 5 or more does (a carry past d1 is simply a
// larger H). For p < 0 half a hundredth exceeds y (step 6).
Hundredths RoundedHundredths(const Scaled& scaled) {
    const int p = scaled.digitsBeforePoint + Decimals;
    if (p < 0)
        return 0;
    if (p >= SignificantDigits)
        return scaled.y * TenToThe(p - SignificantDigits);
    const Hundredths hundredth = TenToThe(SignificantDigits - p);
    return (scaled.y + hundredth / 2) / hundredth;
}

// Steps 8 and 9's fixed layout: the whole part, the mark and two decimals. y has its 18
// digits wherever H is not zero, so the whole part H / 100 has N digits (N + 1 after a
// carry past d1), or is "0". A minus sign only for a value that is not zero.
std::string FixedLayout(Hundredths hundredths, bool negative, char decimalMark) {
    const std::string cents = InDecimal(hundredths % 100);
    return (negative && hundredths != 0 ? "-" : "") + InDecimal(hundredths / 100) + decimalMark +
           (cents.size() < 2 ? "0" : "") + cents;
}

// Steps 8 and 9's scientific layout, for N > 18 (every digit of y kept): y's digits
// without their trailing zeros, the mark after the first if any follow, "E" and N - 1.
std::string ScientificLayout(const Scaled& scaled, bool negative, char decimalMark) {
    std::string digits = InDecimal(scaled.y);
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text = negative ? "-" : "";
    text += digits.front();
    if (digits.size() > 1)
        text += decimalMark + digits.substr(1);
    return text + "E" + std::to_string(scaled.digitsBeforePoint - 1);
}

} // namespace

std::string FormatTwoDecimals(double value) {
    const char decimalMark = DecimalMark;
    if (std::isinf(value))
        return "INF";
    if (std::isnan(value))
        return "NAN";
    if (value == 0.0)
        return FixedLayout(0, false, decimalMark);
    const Scaled scaled = ScaleToEighteenDigits(value);
    const bool negative = std::signbit(value);
    if (scaled.digitsBeforePoint > SignificantDigits)
        return ScientificLayout(scaled, negative, decimalMark);
    return FixedLayout(RoundedHundredths(scaled), negative, decimalMark);
}

} // namespace vantrel::x87reference
