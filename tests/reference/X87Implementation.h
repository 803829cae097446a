#pragma once

// A second, independent implementation of the core's number conversions and formula: the
// same procedures computed by the processor's own x87 unit (long double on x86), with its
// own f2xm1 and fyl2x for the exponential and the logarithm. The core's integer arithmetic
// must give exactly what this gives for the conversions; for the formula, it differs
// where the processor's f2xm1 and fyl2x are not correctly rounded. Where the conversions
// need no arithmetic, they are written independently of the core's code too, so that a
// fault there is not repeated here: the text scan takes one character at a time through
// a set of places instead of reading part by part, and the writing's rounding and layout
// (steps 5 to 9 of FormatTwoDecimals.h) count hundredths in one integer instead of
// rounding digits. x86 only.

#include <cstdint>
#include <string>

namespace vantrel::x87reference {

long double ScaleByPowerOfTen(long double x, std::int32_t n);
double TextToNumber(const std::string& text);
std::string FormatTwoDecimals(double value);
double DewPoint(double rh, double t);

// e^x as 2^(x log2 e) split into 2^f and 2^n, and ln x as ln 2 * log2 x, by the processor.
long double ExpExtended(long double x);
long double LnOf2TimesLog2(long double x);

namespace powers_of_ten {
inline constexpr int UnitCount = 32;
inline constexpr int ThirtyTwoStepCount = 16;
inline constexpr int FiveHundredTwelveStepCount = 10;
extern const long double units[UnitCount];
extern const long double thirtyTwoSteps[ThirtyTwoStepCount];
extern const long double fiveHundredTwelveSteps[FiveHundredTwelveStepCount];
} // namespace powers_of_ten

} // namespace vantrel::x87reference
