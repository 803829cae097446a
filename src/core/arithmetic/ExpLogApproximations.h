#pragma once

// The fast approximations behind the two correctly rounded primitives of ExtendedMath.h,
// each with its proven error bound; the primitives round them through RoundCorrectly
// (HardCases.h). Declared here for the tests that hold every bound against MPFR.

#include "core/arithmetic/Extended.h"
#include "core/arithmetic/HardCases.h"

namespace vantrel {

// 2^f - 1 for 2^-15 <= |f| <= 1/2, through the tables of 2^(j/64) and 2^(k/16384).
Approximation ApproximateTwoToTheMinusOneByTables(Extended f);
// 2^f - 1 for 0 < |f| < 2^-15, by its series alone.
Approximation ApproximateTwoToTheMinusOneBySeries(Extended f);

// LnOf2 * log2(x) for a finite x > 0 that is not a power of two.
Approximation ApproximateLnOf2TimesLog2(Extended x);

} // namespace vantrel
