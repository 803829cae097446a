#pragma once

#include <string>

namespace vantrel {

// Reads a field text as a number and returns it as a double.
//
// The text is read in these steps, the arithmetic in extended precision:
//   1. Blanks (character 32 only) are skipped.
//   2. One "+" or "-" may follow.
//   3. The digits before the DecimalMark are gathered into the mantissa, starting from
//      zero: for each digit, the mantissa times ten, plus the digit, each of the two
//      operations rounded to extended.
//   4. If the DecimalMark follows, the digits after it are gathered in the same way and
//      counted as fraction digits. A mark with no digit on either side reads as zero;
//      with neither a digit nor a mark, the text is not a number.
//   5. An exponent may follow: "E" or "e", one "+" or "-", and digits, read while the
//      exponent so far is below 500 (a digit left after that is a stray character).
//   6. Blanks are skipped. Any character left means the text is not a number.
//   7. The mantissa is scaled by 10 to the power exponent minus fraction digits
//      (ScaleByPowerOfTen; a power below -5120 gives zero all the same and is taken as
//      -5120), then given the sign of step 2.
//   8. Steps 3 to 7 compute under ScanControlWord, where every condition only sets its
//      flag; overflow or invalid operation among those flags means a value beyond the
//      extended range. The caller's control word is then back in force, and the flags
//      are cleared.
//   9. The value is rounded once more, to double, in the rounding direction of the
//      caller's control word; an overflow there is raised if that word makes it an
//      error. No flag stays set.
// This is deliberately not the correctly rounded conversion of strtod, and it differs
// from it on some texts.
//
// Throws EConvertError for a text that is not a number by those rules or whose value is
// beyond the extended range, and EOverflow (when the caller's control word makes
// overflow an error) for a value that fits the extended range but not a double. Values
// below the double range become subnormals or zero, never an error. On every return the
// caller's control word is back in force and no status flag is set.
double TextToNumber(const std::string& text);

// The same with the decimal mark given rather than DecimalMark's.
double TextToNumber(const std::string& text, char decimalMark);

} // namespace vantrel
