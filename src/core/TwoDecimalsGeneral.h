#pragma once

// The general route of FormatTwoDecimals (FormatTwoDecimals.h): steps 5 to 9 one by one,
// on the digits as text, for every value, including those the fast writers
// (TwoDecimalsFast.h) do not take.

#include "core/EighteenDigits.h"

#include <string>

namespace vantrel::two_decimals {

// Zero, in the fixed layout.
std::string WriteZero(char decimalMark);

// Steps 5 to 9 for any y below 10^18 and any N.
std::string WriteInGeneral(const ScaledDigits& scaled, bool negative, char decimalMark);

} // namespace vantrel::two_decimals
