#pragma once

// The tables and constants of the fast paths of the exponential and the logarithm, each a
// fixed-point number: the integer nearest to its value times 2^k, with the scale k given
// for each. They are printed by tools/gen_exp_log_tables.py and checked against MPFR by
// the core tests.

#include "core/arithmetic/FixedPoint.h"
#include "core/arithmetic/WideFixedPoint.h"

namespace vantrel::exp_log_tables {

using fixed::Int128;

constexpr Uint128 Fixed(std::uint64_t high, std::uint64_t low) {
    return (Uint128{high} << 64) | low;
}
// The same for a signed table, whose magnitudes stay below 2^127.
constexpr Int128 SignedFixed(std::uint64_t high, std::uint64_t low) {
    return static_cast<Int128>(Fixed(high, low));
}

// 2^f - 1 with f = j/64 + k/16384 + r.
inline constexpr int FirstExpSteps = 64;                            // j = -32 .. 32
inline constexpr int SecondExpSteps = 256;                          // k = -128 .. 128
extern const Uint128 twoToTheJOver64[FirstExpSteps + 1];            // 2^(j/64), scale 126
extern const Int128 twoToTheKOver16384MinusOne[SecondExpSteps + 1]; // 2^(k/16384) - 1, 133
// The series of 2^r - 1: (ln 2)^n / n! for n = 1 .. 3 (scale 128) and 4 .. 7 (scale 70).
extern const Uint128 expSeriesHigh[3];
extern const std::uint64_t expSeriesLow[4];

// ln(m) with m * (N1 / 2^12) * (N2 / 2^20) = 1 + u: N1 = round(2^19 / i) for i = 91 ..
// 181, the nearest integer to 128 m; N2 = round(2^33 / (2^13 + i)) for i = -47 .. 47, the
// nearest integer to 2^13 (m N1 / 2^12 - 1). Both are short enough that the significand
// times them is exact in 128 bits.
inline constexpr int FirstLogIndex = 91;
inline constexpr int FirstLogCount = 91;
inline constexpr int SecondLogIndex = -47;
inline constexpr int SecondLogCount = 95;
extern const std::uint16_t firstReciprocals[FirstLogCount];
extern const Int128 minusLnOfFirst[FirstLogCount]; // -ln(N1 / 2^12), scale 127
extern const std::uint32_t secondReciprocals[SecondLogCount];
extern const Int128 minusLnOfSecond[SecondLogCount]; // -ln(N2 / 2^20), scale 127
// ln 2 as the x87 holds it (LnOf2), over the exact ln 2, minus one: about 2^-65.7.
extern const std::uint64_t x87Ln2OverLn2MinusOne; // scale 128
// For the wide approximations and for 2^f - 1 of a tiny f (WideFixedPoint.h): ln 2, the
// series (e^z - 1) / z = sum of z^n / (n+1)! and L / ln 2 - 1 as above.
inline constexpr int WideSeriesTerms = 21;
extern const Wide lnTwoScale256;                                  // scale 256
extern const Wide expMinusOneOverArgumentSeries[WideSeriesTerms]; // 1 / (n+1)!, scale 254
extern const Wide x87Ln2OverLn2MinusOneScale320;                  // scale 320

} // namespace vantrel::exp_log_tables
