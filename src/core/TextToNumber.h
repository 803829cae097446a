#pragma once

#include <string>

namespace vantrel {

// Reads a field text as a number and returns it as a double.
//
// Accepted: blanks (character 32 only), an optional sign, digits with at most one
// DecimalMark (a mark alone reads as zero), an optional exponent letter E or e with an
// optional sign and digits (read up to the first value of 500 or more), blanks. The
// mantissa is accumulated digit by digit in extended precision, scaled by
// ScaleByPowerOfTen, and rounded once more to double: this is deliberately not the
// correctly rounded conversion of strtod, and it differs from it on some texts.
//
// Throws EConvertError for a text that is not a number by those rules or whose value is
// beyond the extended range, and EOverflow (when the caller's control word makes
// overflow an error) for a value that fits the extended range but not a double. Values
// below the double range become subnormals or zero, never an error. On every return the
// caller's control word is back in force and no status flag is set.
double TextToNumber(const std::string& text);

} // namespace vantrel
