// ln 2 (as held in extended) times log2(x), correctly rounded to extended.
//
// With x = m * 2^e, m in [sqrt(1/2), sqrt(2)], the product is e L + ln(m) (L / ln 2), where
// L is the extended ln 2, and L / ln 2 = 1 + d with d about 2^-65.7. ln(m) comes from two
// tables: N1 = round(2^19 / i) with i the integer nearest to 128 m, then N2 = round(2^33 /
// (2^13 + i')) with i' the integer nearest to 2^13 (m N1 / 2^12 - 1), so that
// m (N1 / 2^12) (N2 / 2^20) = 1 + u exactly in 128 bits, with |u| < 2^-13.98. Then
// ln(m) = ln(1 + u) - ln(N1 / 2^12) - ln(N2 / 2^20), ln(1 + u) = u G(u) with
// G(u) = sum of (-u)^n / (n+1) for n = 0 .. 7 (what is left out is below 2^-129).
//
// Fast path, in fixed point (FixedPoint.h; every product truncated, off by less than one
// unit of its result): G is summed by Horner's rule, its five smallest terms in 64 bits
// (units of 2^-65) and its three largest in 128 (units of 2^-127), so that G is off by
// less than 2^-105.9 and u G by less than 2^-119.9. ln(m) (1 + d) is formed in units of
// 2^-127, the term ln(m) d from 64 bits of each factor. The sum with e L, which is exact,
// is formed in units of 2^-120 (2^-112 when |e| >= 64, so that e L fits): off by less than
// 2.1 units, against a result of at least 0.34 unless e = 0, and of at least 2^-14.1 then.
//   e = 0 and m within 2^-14 of one (N1 / 2^12 = N2 / 2^20 = 1): u G(u) (1 + d) is kept
//   with its own exponent, for a relative error below 2^-105 however small u is.
//   m = 1 (x a power of two): the product e L is exact, rounded once.
// The approximation goes to RoundCorrectly (HardCases.h), which settles the rare
// undecided results exactly.

#include "ExpLogApproximations.h"
#include "ExpLogTables.h"
#include "ExtendedMath.h"
#include "FloatingPoint.h"
#include "HardCases.h"

namespace vantrel {

namespace {

using fixed::Int128;
namespace tables = exp_log_tables;

constexpr std::uint64_t ErrorUnits = 4;
constexpr std::uint64_t NearOneErrorUnits = std::uint64_t{1} << 22;

// u held twice: all its bits in units of 2^-141, and its top 64 bits (truncated) in units
// of 2^-77, for the small terms.
struct SmallU {
    bool negative;
    Uint128 full;
    std::uint64_t top;
};

// h - u g for the partial sums of Horner's rule in magnitudes: G's n-th partial sum has the
// sign (-1)^n, and its magnitude h_n = 1/(n+1) - u h_(n+1) stays positive, since |u h| is
// far below 1/(n+1).
template <typename Unsigned>
Unsigned SubtractProduct(Unsigned c, bool uNegative, Unsigned product) {
    return uNegative ? c + product : c - product;
}

// The coefficients 1/(n+1) of G, rounded: n = 3 .. 7 in units of 2^-65, n = 0 .. 2 in units
// of 2^-127.
struct SeriesCoefficients {
    std::uint64_t low[8];
    Uint128 high[3];
    constexpr SeriesCoefficients() : low(), high() {
        for (std::uint64_t n = 3; n < 8; ++n)
            low[n] = static_cast<std::uint64_t>(fixed::Ratio(1, n + 1, 65));
        for (std::uint64_t n = 0; n < 3; ++n)
            high[n] = fixed::Ratio(1, n + 1, 127);
    }
};
constexpr SeriesCoefficients LogSeries;

// G(u) = ln(1 + u) / u in units of 2^-127.
Uint128 LnOnePlusUOverU(const SmallU& u) {
    std::uint64_t low = LogSeries.low[7];
    for (int n = 6; n >= 3; --n) {
        const auto product = static_cast<std::uint64_t>((Uint128{u.top} * low) >> 77);
        low = SubtractProduct(LogSeries.low[n], u.negative, product);
    }
    Uint128 high = SubtractProduct(LogSeries.high[2], u.negative, (Uint128{u.top} * low) >> 15);
    for (int n = 1; n >= 0; --n) {
        const Uint128 product = fixed::MultiplyHigh(u.full, high) >> 13;
        high = SubtractProduct(LogSeries.high[n], u.negative, product);
    }
    return high;
}

// sqrt(2) * 2^63, rounded down: a significand above it is taken as m / 2 with e + 1.
constexpr std::uint64_t SqrtTwoSignificand = 0xB504F333F9DE6484;
constexpr std::uint64_t LnOf2Significand = 0xB17217F7D1CF79AC; // L * 2^64

// x = m * 2^e with m * 2^64 below 2^64.5.
struct Split {
    std::int32_t e;
    Uint128 m;
};

Split SplitAtSqrtTwo(Extended x) {
    Unpacked u = Unpack(x);
    const int normalise = __builtin_clzll(u.significand);
    u.significand <<= normalise;
    const std::int32_t e = u.exponent - normalise + 63;
    if (u.significand > SqrtTwoSignificand)
        return {e + 1, Uint128{u.significand}};
    return {e, Uint128{u.significand} << 1};
}

Approximation NearOne(const SmallU& u, Uint128 g) {
    // u * 2^(141 + shift) has its top bit set; the products drop 128 bits and add 127.
    const int shift = LeadingZeros(u.full);
    const Uint128 lnOnePlusU = fixed::MultiplyHigh(u.full << shift, g);
    const Uint128 product =
        lnOnePlusU + fixed::MultiplyHigh(lnOnePlusU, Uint128{tables::x87Ln2OverLn2MinusOne});
    return {u.negative, -(140 + shift), product, NearOneErrorUnits};
}

Extended ExactMultipleOfLnOf2(std::int32_t e) {
    if (e == 0)
        return Extended();
    const Uint128 magnitude =
        Uint128{static_cast<std::uint64_t>(e < 0 ? -e : e)} * LnOf2Significand;
    const Rounded rounded = RoundToExtended(e < 0, -64, magnitude, false);
    SetStatusFlags(rounded.conditions);
    return rounded.value;
}

} // namespace

Approximation ApproximateLnOf2TimesLog2(Extended x) {
    const Split split = SplitAtSqrtTwo(x);
    // m N1 / 2^12 = a1 * 2^-76, and 1 + u = a1 N2 * 2^-96, exactly.
    const auto i1 = static_cast<int>((split.m + (Uint128{1} << 56)) >> 57);
    const std::uint16_t n1 = tables::firstReciprocals[i1 - tables::FirstLogIndex];
    const Uint128 a1 = split.m * n1;
    const auto i2 =
        static_cast<int>((static_cast<Int128>(a1) - (Int128{1} << 76) + (Int128{1} << 62)) >> 63);
    const std::uint32_t n2 = tables::secondReciprocals[i2 - tables::SecondLogIndex];
    const Int128 uUnits = static_cast<Int128>(a1 * n2) - (Int128{1} << 96); // |.| < 2^82.02
    const Uint128 uMagnitude = fixed::Magnitude(uUnits);
    const SmallU u{uUnits < 0, uMagnitude << 45, static_cast<std::uint64_t>(uMagnitude >> 19)};
    const Uint128 g = LnOnePlusUOverU(u);
    if (split.e == 0 && n1 == 1 << 12 && n2 == 1 << 20)
        return NearOne(u, g);

    // ln(m) (1 + d) in units of 2^-127.
    const Uint128 lnOnePlusU = fixed::MultiplyHigh(u.full, g) >> 13;
    const Int128 lnM = fixed::Signed(u.negative, lnOnePlusU) +
                       tables::minusLnOfFirst[i1 - tables::FirstLogIndex] +
                       tables::minusLnOfSecond[i2 - tables::SecondLogIndex];
    const auto lnMTop = static_cast<std::uint64_t>(fixed::Magnitude(lnM) >> 64);
    const Uint128 lnMTimesD = (Uint128{lnMTop} * tables::x87Ln2OverLn2MinusOne) >> 64;
    const Int128 lnMTimesRatio = lnM + fixed::Signed(lnM < 0, lnMTimesD);

    // e L + ln(m) (L / ln 2), in units of 2^-fractionBits.
    const int fractionBits = split.e > -64 && split.e < 64 ? 120 : 112;
    const Int128 sum = Int128{split.e} * LnOf2Significand * (Int128{1} << (fractionBits - 64)) +
                       (lnMTimesRatio >> (127 - fractionBits));
    return {sum < 0, -fractionBits, fixed::Magnitude(sum), ErrorUnits};
}

Extended LnOf2TimesLog2(Extended x) {
    if (x.IsNaN())
        return x + x; // the NaN rules of any operation
    if (x.IsZero()) {
        SetStatusFlags(flags::ZeroDivide);
        return Extended::Infinity(true);
    }
    if (x.IsNegative()) {
        SetStatusFlags(flags::InvalidOperation);
        return Extended::Indefinite();
    }
    if (x.IsInfinity())
        return x;
    if (x.IsDenormal())
        SetStatusFlags(flags::DenormalOperand);

    const Split split = SplitAtSqrtTwo(x);
    if (split.m == Uint128{1} << 64)
        return ExactMultipleOfLnOf2(split.e);
    // The exact values are built only if the slow path runs.
    const Rounded rounded =
        RoundCorrectly(ApproximateLnOf2TimesLog2(x), [x](const Dyadic& boundary) {
            return Log2TimesExceeds(Dyadic::FromExtended(x), Dyadic::FromExtended(LnOf2), boundary);
        });
    SetStatusFlags(rounded.conditions);
    return rounded.value;
}

} // namespace vantrel
