#include "core/FormatTwoDecimals.h"

#include "core/DecimalMark.h"
#include "core/EighteenDigits.h"
#include "core/TwoDecimalsFast.h"
#include "core/TwoDecimalsGeneral.h"

#include <cmath>

namespace vantrel {

namespace {

using namespace two_decimals;

// The text as a string (of the usual length it fits the string's own buffer).
[[gnu::always_inline]] inline std::string ShortText(const char* text, int length) {
    return std::string(text, static_cast<std::size_t>(length));
}

} // namespace

// The fast writers take what a user meets: every value with N from -2 to 17 in the fixed
// layout, and the values of 10^18 or more, whose y has 18 digits, in the scientific one.
// The general route is still needed for zero; for values below half a unit of the second
// decimal (N < -2), which it writes as zero by step 6; and for exactly 18 digits before
// the point, whose 18 digits and two decimals are more than the fixed writer's 64-bit
// integer holds. (It would also take a y of fewer than 18 digits with N > 18, which the
// estimate of step 2 never gives.)
std::string FormatTwoDecimals(double value) {
    return FormatTwoDecimals(value, DecimalMark);
}

std::string FormatTwoDecimals(double value, char decimalMark) {
    if (value == 0.0)
        return WriteZero(decimalMark);
    if (std::isinf(value))
        return "INF";
    if (std::isnan(value))
        return "NAN";
    const ScaledDigits scaled = ScaleToEighteenDigits(value);
    const int point = scaled.digitsBeforePoint;
    char text[MaxTextLength];
    if (scaled.y < PowerOfTen(SignificantDigits) && point >= -Decimals && point < SignificantDigits)
        return ShortText(text, WriteFixed(scaled, std::signbit(value), decimalMark, text));
    if (scaled.y >= PowerOfTen(SignificantDigits - 1) && scaled.y < PowerOfTen(SignificantDigits) &&
        point > SignificantDigits)
        return ShortText(text, WriteScientific(scaled, std::signbit(value), decimalMark, text));
    return WriteInGeneral(scaled, std::signbit(value), decimalMark);
}

} // namespace vantrel
