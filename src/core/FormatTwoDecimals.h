#pragma once

#include <string>

namespace vantrel {

// Writes a double with exactly two decimals and DecimalMark, the way the result field
// shows it, in these steps:
//   1. Zero (of either sign) is written "0.00", infinity "INF" and NaN "NAN"; the other
//      steps take the magnitude of a finite non-zero value.
//   2. N, the count of digits before the decimal point, is estimated from the binary
//      exponent E of the value (2^E <= magnitude < 2^(E+1)) as floor(E * 19728 / 65536)
//      + 1. The estimate is at most one too low.
//   3. The magnitude is scaled by 10^(18 - N) (ScaleByPowerOfTen) and rounded to the
//      nearest integer y, ties to even, both in extended precision.
//   4. If y is 10^18 or more (N was one too low), y is divided by ten, rounded to
//      extended and then to an integer, and N grows by one.
//   5. The digits d1 ... d18 are y's, with leading zeros; p = N + 2 is the place of the
//      second decimal among them.
//   6. If p < 0, the value lies below half a unit of the second decimal and is zero.
//   7. If p >= 18, every digit is kept. Otherwise d1 ... dp are kept and, if d(p+1) is 5
//      or more, rounded up: one is added to dp, a 9 that becomes ten is dropped and the
//      carry goes on leftwards, and a carry past d1 leaves the one digit "1" and N grows
//      by one. So the digits are rounded half away from zero at the second decimal.
//   8. Trailing zero digits are dropped. No digit left means zero, and zero is written
//      without a minus sign.
//   9. The text, a "-" first for a negative value that is not zero, in one of two
//      layouts:
//        the scientific layout, for N > 18: the first digit, then DecimalMark and the
//        other digits if there are any, "E" and N - 1;
//        the fixed layout, for N <= 18: the digits before the point (those of the first
//        N that are left, filled up with zeros to N places), or "0" for N <= 0; then
//        DecimalMark and two decimals: zeros for the places between the point and d1
//        when N < 0, then the digits after the first N, then zeros to two places.
// So 0.125 gives "0.13" where printf's correctly rounded "%.2f" gives "0.12", and
// 1e20 gives "1E20". Never fails and leaves the control word as it finds it.
std::string FormatTwoDecimals(double value);

// The same with the decimal mark given rather than DecimalMark's.
std::string FormatTwoDecimals(double value, char decimalMark);

} // namespace vantrel
