#pragma once

// The exponential and the logarithm in the extended format, as the x87 forms them from
// its primitives: e^x from 2^f - 1 and a scaling by 2^n, ln x as ln 2 * log2(x). Each of
// the two primitives is correctly rounded here (the x87's own are not, and differ between
// processors).

#include "core/arithmetic/Extended.h"

namespace vantrel {

// log2 e and ln 2 as the x87 loads them (fldl2e, fldln2) when rounding to nearest: the
// extended values nearest to the exact constants.
inline constexpr Extended Log2OfE{false, 16383, 0xB8AA3B295C17F0BC};
inline constexpr Extended LnOf2{false, 16382, 0xB17217F7D1CF79AC};

// 2^f - 1 for |f| <= 1/2: the extended value nearest to the exact value (ties cannot
// occur: it is irrational for f other than zero, which gives f back). Outside that
// domain an invalid operation: the x87's f2xm1 takes |f| <= 1, but the exponential, the
// one caller, splits off the integer nearest to its argument and so never asks for more
// than 1/2, and the tables cover that half alone. Operands the x87 rejects are invalid,
// as in every operation (Extended.h). Inline (TwoToTheMinusOne.h).
inline Extended TwoToTheMinusOne(Extended f);

// The extended value nearest to the exact product LnOf2 * log2(x) for x > 0. Zero gives
// minus infinity with division by zero; a negative x is an invalid operation. Inexact is
// flagged only when the result is: for x = 2^e the product e LnOf2 is exact whenever it
// fits in 64 significant bits (e = 1, 2, 3, 4, 8, ...). The x87's fyl2x flags inexact for
// every power of two but 1; no caller reads this function's inexact flag (the conditions
// that become errors are invalid operation, division by zero and overflow).
// Operands the x87 rejects are invalid, as in every operation (Extended.h).
Extended LnOf2TimesLog2(Extended x);

// e^x: t = x * log2 e rounded, split into its nearest integer n and the fraction f = t - n
// in [-1/2, 1/2] (exact), then (2^f - 1, correctly rounded, + 1, rounded) * 2^n.
Extended ExpExtended(Extended x);

} // namespace vantrel

#include "core/arithmetic/TwoToTheMinusOne.h"
