#pragma once

// The first resort of the slow path (HardCases.h) of the two primitives: approximations to
// about 2^-247, in four-word fixed point (WideFixedPoint.h), in a few hundred multiplications
// of words. When the fast approximation leaves a rounding open, the exact value lies near a
// boundary; these settle on which side unless it lies within their error bound of it, far
// closer than any argument known, and only then does the exact comparison run.
//
// Each gives bounds that hold the exact value, from an error bound proven where it is
// computed and held against MPFR by the tests.

#include "core/arithmetic/BigNumber.h"
#include "core/arithmetic/Extended.h"
#include "core/arithmetic/WideFixedPoint.h"

#include <optional>

namespace vantrel {

struct WideBounds {
    Dyadic low, high; // signed, low < exact value < high
};

// (e^z - 1) / z for z = (-1)^negative * magnitude * 2^-254, |z| <= 0.35, in units of 2^-254,
// off by at most WideSeriesErrorUnits.
inline constexpr std::uint64_t WideSeriesErrorUnits = 64;
Wide ExpMinusOneOverArgument(bool negative, const Wide& magnitude);

// 2^f - 1 for 2^-132 <= |f| <= 1/2.
WideBounds TwoToTheMinusOneWide(Extended f);

// LnOf2 * log2(x) for a finite x > 0 that is not a power of two (LnOf2TimesLog2.cpp, which
// holds the fast path's reduction that this starts from).
WideBounds LnOf2TimesLog2Wide(Extended x);

// Whether the exact value lies above the boundary, or nothing when the boundary lies
// within the bounds.
std::optional<bool> ExceedsByBounds(const WideBounds& bounds, const Dyadic& boundary);

// The magnitude of a signed wide number times 2^exponent, as a signed dyadic number,
// widened by `error` units on both sides.
WideBounds BoundsOf(const Wide& value, std::int64_t exponent, std::uint64_t error);

} // namespace vantrel
