#pragma once

// The slow path that makes the exponential's and the logarithm's primitives correctly
// rounded when their fast approximation lies too close to a rounding boundary.
//
// The fast paths give an approximation with a proven error bound. If rounding its lower
// and its upper end gives the same result (value and flags), that is the correctly
// rounded result, since rounding is monotonic. Otherwise exactly one boundary lies
// between the two ends, and the result depends only on which side of it the exact value
// lies: that is settled exactly, by comparing against log2 computed bit by bit with
// interval bounds at increasing precision. The exact values here are never a boundary
// themselves (2^f - 1 and ln 2 * log2 x are irrational except where the callers treat
// them exactly), so the comparison always ends.

#include "BigNumber.h"
#include "Extended.h"
#include "ExtendedRounding.h"

#include <functional>

namespace vantrel {

// (-1)^negative * (significand +- error) * 2^exponent holds the exact value; the
// significand is at least 2^100 and the error well below 2^36.
struct Approximation {
    bool negative;
    std::int32_t exponent;
    Uint128 significand;
    Uint128 error;
};

// Whether the exact value lies above a boundary (never equal to it).
using ExceedsBoundary = std::function<bool(const Dyadic& boundary)>;

// The exact value rounded to extended, with the conditions of its rounding (always
// inexact). `exceeds` is asked only when the approximation cannot decide.
Rounded RoundCorrectly(const Approximation& approximation, const ExceedsBoundary& exceeds);

// Whether factor * log2(y) > threshold, for y > 0 not a power of two and factor > 0.
bool Log2TimesExceeds(const Dyadic& y, const Dyadic& factor, const Dyadic& threshold);

} // namespace vantrel
