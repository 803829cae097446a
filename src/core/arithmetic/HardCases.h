#pragma once

// The slow path that makes the exponential's and the logarithm's primitives correctly
// rounded when their fast approximation lies too close to a rounding boundary.
//
// The fast paths give an approximation with a proven error bound. If rounding its lower
// and its upper end gives the same result (value and flags), that is the correctly
// rounded result, since rounding is monotonic. Otherwise exactly one boundary lies
// between the two ends, and the result depends only on which side of it the exact value
// lies. The callers' comparisons ask the wide approximations first (WideApproximations.h),
// and only when a boundary lies within their bounds is it settled exactly, by comparing
// against log2 computed bit by bit with interval bounds at increasing precision (below).
// The exact values here are never a boundary
// themselves (2^f - 1 and ln 2 * log2 x are irrational except where the callers treat
// them exactly), so the comparison always ends.

#include "core/arithmetic/BigNumber.h"
#include "core/arithmetic/Extended.h"
#include "core/arithmetic/ExtendedRounding.h"
#include "core/arithmetic/StatusFlags.h"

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

// The common case, inline: the approximation's interval, widened by the two units that
// RoundCorrectly's ends add, holds no midpoint between two extended values, so both ends
// round as its centre does. (Rounding to nearest changes only at midpoints; an end that
// crosses into the next 64 bits or the next binade still rounds to the same value.) False
// when the general rounding must decide, or the result would not be normal.
inline bool EndsRoundAlike(const Approximation& a, Rounded& rounded) {
    const int shift = LeadingZeros(a.significand);
    if (a.error >= (Uint128{1} << 30) || shift >= 32)
        return false;
    const Uint128 bits = a.significand << shift;
    const auto kept = static_cast<std::uint64_t>(bits >> 64);
    const auto dropped = static_cast<std::uint64_t>(bits);
    const std::uint64_t reach = static_cast<std::uint64_t>(a.error + 2) << shift;
    const std::uint64_t fromMidpoint = dropped >= TopBit ? dropped - TopBit : TopBit - dropped;
    const bool up = dropped > TopBit;
    const std::int64_t biased = std::int64_t{a.exponent} - shift + 127 + Extended::Bias;
    if (fromMidpoint <= reach || (up && kept == ~std::uint64_t{0}) || biased < 1 ||
        biased >= Extended::MaxBiasedExponent)
        return false;
    rounded = {Extended(a.negative, static_cast<std::uint16_t>(biased), kept + (up ? 1 : 0)),
               flags::Inexact};
    return true;
}

// Rounds the ends of the approximation and, while they differ, asks on which side of the
// boundary between them the exact value lies.
Rounded SettleRounding(const Approximation& approximation, const ExceedsBoundary& exceeds);

// The exact value rounded to extended, with the conditions of its rounding (always
// inexact). `exceeds` is asked only when the approximation cannot decide.
template <typename Exceeds>
Rounded RoundCorrectly(const Approximation& approximation, const Exceeds& exceeds) {
    Rounded rounded;
    if (EndsRoundAlike(approximation, rounded))
        return rounded;
    return SettleRounding(approximation, ExceedsBoundary(exceeds));
}

// Whether factor * log2(y) > threshold, for y > 0 not a power of two and factor > 0.
bool Log2TimesExceeds(const Dyadic& y, const Dyadic& factor, const Dyadic& threshold);

} // namespace vantrel
