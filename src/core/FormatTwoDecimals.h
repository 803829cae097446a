#pragma once

#include <string>

namespace vantrel {

// Writes a double with exactly two decimals and DecimalMark, the way the result field
// shows it.
//
// The magnitude is first expanded to 18 significant digits (scaled by a power of ten in
// extended precision and rounded to an integer in the current rounding mode), and that
// digit string is then rounded half away from zero at the second decimal. So 0.125
// gives "0.13" where printf's correctly rounded "%.2f" gives "0.12". A value whose two
// decimals are zero is written without a minus sign. Magnitudes of 10^18 and more are
// written as "<digit>[<mark><digits>]E<exponent>", infinity as "INF", NaN as "NAN".
// Never fails and leaves the control word as it finds it.
std::string FormatTwoDecimals(double value);

} // namespace vantrel
