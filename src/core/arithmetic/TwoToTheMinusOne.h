#pragma once

// 2^f - 1 correctly rounded to extended, for |f| <= 1/2.
//
// Fast path, in fixed point (FixedPoint.h; every product truncated, off by less than one
// unit of its result):
//   |f| >= 2^-15: f = j/64 + k/16384 + r exactly, with |j| <= 32, |k| <= 128 and
//     |r| <= 2^-15. Then 2^f - 1 = (T - 1) + T P with T = 2^(j/64) (1 + (2^(k/16384) - 1))
//     from two tables and P = 2^r - 1 = r Q(r), Q(r) = sum of (ln 2)^(n+1) r^n / (n+1)! for
//     n = 0 .. 6; what is left out is below 2^-139. Q's three largest terms are formed in
//     128 bits (units of 2^-128), the rest r^3 X in 64 (units of 2^-70), which is all X
//     needs against r^3 < 2^-45; Q is off by less than 2^-112.7. In units of 2^-126: T is
//     off by at most 1.54 (the table's half unit, two truncations), T P by at most 1.41, so
//     the result by less than 3, against a result of at least 2^-15.6; the bound given
//     is 4.
//   |f| < 2^-15: 2^f - 1 = f Q(f), with f's own exponent: the relative error stays below
//     2^-112.7 however small f is, less than 2^15.3 units of the last of 128 bits; the bound
//     given is 2^16.
//   |f| < 2^-132 (TinyArgumentExponent): 2^f - 1 = f ln 2 (1 + c) with |c| < |f| / 2, and
//     f ln 2 is formed from 192 bits of ln 2 and rounded exactly: a tiny argument needs no
//     exact comparison (TwoToTheMinusOneOfTiny).
// The approximation goes to RoundCorrectly (HardCases.h), which settles the rare undecided
// results exactly.

//
// Inline, so that the exponential's route runs through it without a call; the slow path's
// exact comparison is out of line (TwoToTheMinusOne.cpp).

#include "core/arithmetic/ExpLogTables.h"
#include "core/arithmetic/HardCases.h"
#include "core/arithmetic/StatusFlags.h"

namespace vantrel {

// Whether 2^f - 1 lies above a boundary: f > log2(1 + boundary), settled exactly.
bool TwoToTheMinusOneExceeds(Extended f, const Dyadic& boundary);

// 2^f - 1 for |f| < 2^-132, f = F * 2^e with F its significand: the result rounded to
// extended, with its conditions, in constant time.
//
// Why 192 bits of ln 2 are enough. Let u be the unit in the last place of the result. The
// product V0 = f ln 2 is F ln 2 * 2^e, and V0 / u is N ln 2 / 2 with N = 2F or 4F, below
// 2^66 (for a subnormal or smallest-binade result u = 2^-16445 and N = 2F). The rounding
// changes only at the midpoints, the odd multiples of u / 2, so V0 lies at least
// ||N ln 2|| / 2 units from each, ||y|| being the distance of y to the nearest integer.
// For 0 < N < 2^66, ||N ln 2|| >= 2^-66.16: by the best approximation property of
// continued fractions, the smallest is at the convergent denominator q = 4403748962482230453,
// the next one being above 2^66 (the tests recompute both with MPFR). The exact value
// V = V0 (1 + c) lies within 2^64 * 2^-133 = 2^-69 units of V0, and the product with 192
// bits of ln 2 within 2^64 * 2^-192 / ln 2 < 2^-127 units. So V and the product lie at least
// 2^-67.16 - 2^-69 > 2^-67.7 units from every midpoint, on the same side of each, closer
// to each other than that: the product, rounded exactly, rounds as V does. The place where
// a result stops being tiny is such a midpoint too, so the underflow flag is right as well.
inline constexpr int TinyArgumentExponent = -132;
Rounded TwoToTheMinusOneOfTiny(Extended f);

namespace two_to_the_minus_one {

using fixed::Int128;
namespace tables = exp_log_tables;

inline constexpr std::uint64_t TableErrorUnits = 4;
inline constexpr std::uint64_t SeriesErrorUnits = std::uint64_t{1} << 16;

// r = (-1)^negative * magnitude * 2^-shift, with |r| <= 2^-15 and shift >= 78.
struct SmallArgument {
    bool negative;
    std::uint64_t magnitude;
    int shift;
};

// c + r q, for the partial sums of Horner's rule: each stays positive, since |r q| is far
// below c.
template <typename Unsigned>
inline Unsigned AddProduct(Unsigned c, bool negative, Unsigned product) {
    return negative ? c - product : c + product;
}

// Q(r) = (2^r - 1) / r in units of 2^-128, by Estrin's scheme, so that few products wait
// on each other: Q = c1 + c2 r + c3 r^2 + r^3 X with X = (c4 + c5 r) + r^2 (c6 + c7 r) in
// 64 bits (units of 2^-70), which is all X needs against r^3 < 2^-45.
inline Uint128 SeriesOverR(const SmallArgument& r) {
    const auto& low = tables::expSeriesLow;
    const auto& high = tables::expSeriesHigh;
    const int s = r.shift;
    const auto timesR = [&r](std::uint64_t c) { // units of 2^-70
        return static_cast<std::uint64_t>(fixed::ShiftRight(Uint128{r.magnitude} * c, r.shift));
    };
    const Uint128 rSquared = Uint128{r.magnitude} * r.magnitude;         // exactly, units of 2^-2s
    const auto rSquaredTop = static_cast<std::uint64_t>(rSquared >> 64); // units of 2^(64-2s)
    const std::uint64_t inner = AddProduct(low[2], r.negative, timesR(low[3]));
    const std::uint64_t x =
        AddProduct(low[0], r.negative, timesR(low[1])) +
        static_cast<std::uint64_t>(fixed::ShiftRight(Uint128{rSquaredTop} * inner, 2 * s - 64));
    const Uint128 rCubed = Uint128{rSquaredTop} * r.magnitude; // units of 2^(64-3s)
    // r^3 X and c2 r carry r's sign; c1 and c3 r^2 do not.
    const Uint128 odd = fixed::ShiftRight(fixed::MultiplyByWord(r.magnitude, high[1]), s - 64) +
                        fixed::ShiftRight(fixed::MultiplyByWord(x, rCubed), 3 * s - 186);
    const Uint128 even =
        high[0] + fixed::ShiftRight(fixed::MultiplyHigh(rSquared, high[2]), 2 * s - 128);
    return AddProduct(even, r.negative, odd);
}

inline constexpr Int128 FixedOne = Int128{1} << 126;

inline bool IsWithinHalf(Extended f) {
    return f.BiasedExponent() < Extended::Bias - 1 ||
           (f.BiasedExponent() == Extended::Bias - 1 && f.Significand() == Extended::IntegerBit);
}

inline bool IsBelowTwoToTheMinus15(Extended f) {
    return f.BiasedExponent() < Extended::Bias - 15;
}

inline bool IsTiny(Extended f) {
    return f.BiasedExponent() < Extended::Bias + TinyArgumentExponent;
}

inline Approximation ByTables(Extended f) {
    // |f| >= 2^-15 with 64 significant bits: f * 2^78 is an integer of at most 77 bits.
    const Unpacked u = Unpack(f);
    // f * 2^78 = H * 2^64 + r, r its low 64 bits read as signed (|r| <= 2^63), and
    // H = 256 j + k with j = round(H / 256), so that |k| <= 128.
    const Int128 x = fixed::Signed(u.negative, Uint128{u.significand} << (u.exponent + 78));
    const auto r = static_cast<std::int64_t>(static_cast<std::uint64_t>(x));
    const auto h = static_cast<std::int64_t>((x - r) >> 64);
    const auto j = static_cast<int>((h + 128) >> 8);
    const auto k = static_cast<int>(h - std::int64_t{j} * 256);
    const SmallArgument small{
        r < 0, r < 0 ? 0 - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r), 78};

    // P = |2^r - 1| in units of 2^-142.
    const Uint128 p = fixed::MultiplyByWord(small.magnitude, SeriesOverR(small));
    // T in units of 2^-126: the second table's entries carry 2^-133.
    const Uint128 first = tables::twoToTheJOver64[j + tables::FirstExpSteps / 2];
    const Int128 second = tables::twoToTheKOver16384MinusOne[k + tables::SecondExpSteps / 2];
    const Uint128 correction = fixed::MultiplyHigh(first, fixed::Magnitude(second)) >> 5;
    const Uint128 t = AddProduct(first, second < 0, correction);
    const Uint128 tTimesP = fixed::MultiplyHigh(t, p) >> 14;
    const Int128 value =
        (static_cast<Int128>(t) - FixedOne) + fixed::Signed(small.negative, tTimesP);
    return {value < 0, -126, fixed::Magnitude(value), TableErrorUnits};
}

inline Approximation BySeries(Extended f) {
    // |f| < 2^-15: f = F * 2^e with F normalised, e <= -79.
    const Unpacked u = Normalised(f);
    const SmallArgument small{u.negative, u.significand, -u.exponent};
    // F Q(f) / 2^64, in units of 2^(e - 64).
    const Uint128 value = fixed::MultiplyByWord(u.significand, SeriesOverR(small));
    return {u.negative, u.exponent - 64, value, SeriesErrorUnits};
}

} // namespace two_to_the_minus_one

// Always inlined: the exponential's route is its one caller that counts.
[[gnu::always_inline]] inline Extended TwoToTheMinusOne(Extended f) {
    using namespace two_to_the_minus_one;
    if (f.IsNaN() || f.IsUnsupported())
        return f + f; // the rules of any operation for NaNs and rejected encodings
    if (f.IsZero())
        return f;
    if (!f.IsFinite() || !IsWithinHalf(f)) {
        SetStatusFlags(flags::InvalidOperation);
        return Extended::Indefinite();
    }
    if (f.IsDenormal())
        SetStatusFlags(flags::DenormalOperand);
    if (IsTiny(f)) {
        const Rounded rounded = TwoToTheMinusOneOfTiny(f);
        SetStatusFlags(rounded.conditions);
        return rounded.value;
    }
    const Approximation approximation = IsBelowTwoToTheMinus15(f) ? BySeries(f) : ByTables(f);
    // The exact values are built only if the slow path runs.
    const Rounded rounded = RoundCorrectly(approximation, [f](const Dyadic& boundary) {
        return TwoToTheMinusOneExceeds(f, boundary);
    });
    SetStatusFlags(rounded.conditions);
    return rounded.value;
}

} // namespace vantrel
