#pragma once

// The tables and constants of the fast paths of the exponential and the logarithm, as
// fixed-point numbers v * 2^126 (FixedPoint.h), each rounded to nearest. They are printed
// by tools/gen_exp_log_tables.py and checked against MPFR by the core tests.

#include "FixedPoint.h"

namespace vantrel::exp_log_tables {

constexpr fixed::Int128 Fixed(std::uint64_t high, std::uint64_t low) {
    return static_cast<fixed::Int128>((Uint128{high} << 64) | low);
}

inline constexpr int ExpSteps = 64;       // 2^(j/64), j = -32 .. 32
inline constexpr int LogFirstIndex = 181; // reciprocals of i/256, i = 181 .. 362
inline constexpr int LogIndexCount = 182;

extern const fixed::Int128 ln2;
// ln 2 as the x87 holds it, over the exact ln 2: just above one.
extern const fixed::Int128 x87Ln2OverLn2;
extern const fixed::Int128 twoToTheJOver64[ExpSteps + 1];
// N_i = round(2^18 / i): N_i / 2^10 is close to 1 / (i / 256), short enough that a
// significand times it is exact in 128 bits.
extern const std::uint16_t reciprocalSteps[LogIndexCount];
// -ln(N_i / 2^10).
extern const fixed::Int128 minusLnOfReciprocal[LogIndexCount];

} // namespace vantrel::exp_log_tables
