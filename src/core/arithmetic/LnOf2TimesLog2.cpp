// ln 2 (as held in extended) times log2(x), correctly rounded to extended.
//
// With x = m * 2^e, m in [sqrt(1/2), sqrt(2)], the product is e L + ln(m) (L / ln 2), where
// L is the extended ln 2, and L / ln 2 = 1 + d with d about 2^-65.7. ln(m) comes from two
// tables: N1 = round(2^19 / i) with i the integer nearest to 128 m, then N2 = round(2^33 /
// (2^13 + i')) with i' the integer nearest to 2^13 (m N1 / 2^12 - 1), so that
// m (N1 / 2^12) (N2 / 2^20) = 1 + u exactly in 128 bits, with |u| < 2^-13.98. Then
// ln(m) = ln(1 + u) - ln(N1 / 2^12) - ln(N2 / 2^20). u has up to 83 bits: with t its top 64
// (u truncated to a multiple of 2^-77) and l = u - t, |l| < 2^-77,
//   ln(1 + u) = t G(t) + l (1 - t + t^2 - t^3), off by less than 2^-133,
// with G(t) = ln(1 + t) / t = sum of (-t)^n / (n+1) for n = 0 .. 7 (the rest is below
// 2^-129).
//
// Fast path, in fixed point (FixedPoint.h; every product truncated, off by less than one
// unit of its result): G's five smallest terms are summed in 64 bits (units of 2^-65, off
// by less than 2^-64), by Estrin's scheme so that fewer products wait on each other; its
// three largest by Horner's rule in 128 (units of 2^-127), so that G is off by less than
// 2^-106 and t G by less than 2^-120. ln(m) (1 + d) is formed in units of 2^-127, the term
// ln(m) d from 64 bits of each factor. The sum with e L, which is exact, is formed in units
// of 2^-120 (2^-112 when |e| >= 64, so that e L fits): off by less than 2.1 units, against
// a result of at least 0.34 unless e = 0, and of at least 2^-14.1 then.
//   e = 0 and m within 2^-14 of one (N1 / 2^12 = N2 / 2^20 = 1, l = 0): t G(t) (1 + d) is
//   kept with its own exponent, for a relative error below 2^-105 however small t is.
//   m = 1 (x a power of two): the product e L is exact, rounded once.
// The approximation goes to RoundCorrectly (HardCases.h), which settles the rare
// undecided results exactly.

#include "core/arithmetic/ExpLogApproximations.h"
#include "core/arithmetic/ExpLogTables.h"
#include "core/arithmetic/ExtendedMath.h"
#include "core/arithmetic/HardCases.h"
#include "core/arithmetic/StatusFlags.h"
#include "core/arithmetic/WideApproximations.h"

namespace vantrel {

namespace {

using fixed::Int128;
namespace tables = exp_log_tables;

constexpr std::uint64_t ErrorUnits = 4;
constexpr std::uint64_t NearOneErrorUnits = std::uint64_t{1} << 22;

// u = t + l: t's magnitude in units of 2^-77 (64 bits), l's in units of 2^-96 (19 bits).
struct SmallU {
    bool negative;
    std::uint64_t top;
    std::uint64_t rest;
};

// c - u p or c + u p, as u is positive or negative: G's n-th partial sum has the sign
// (-1)^n, and its magnitude h_n = 1/(n+1) - t h_(n+1) stays positive, since |t h| is far
// below 1/(n+1); so do the partial sums of the tail.
template <typename Unsigned>
Unsigned SubtractProduct(Unsigned c, bool uNegative, Unsigned product) {
    return uNegative ? c + product : c - product;
}

// The coefficients 1/(n+1) of G, rounded: n = 3 .. 6 in units of 2^-65 (1/8 is a shift),
// n = 0 .. 2 in units of 2^-127.
struct SeriesCoefficients {
    std::uint64_t low[7];
    Uint128 high[3];
    constexpr SeriesCoefficients() : low(), high() {
        for (std::uint64_t n = 3; n < 7; ++n)
            low[n] = static_cast<std::uint64_t>(fixed::Ratio(1, n + 1, 65));
        for (std::uint64_t n = 0; n < 3; ++n)
            high[n] = fixed::Ratio(1, n + 1, 127);
    }
};
constexpr SeriesCoefficients LogSeries;

// |t| / 2^77 times a 64-bit fraction in units of 2^-65, in the same units.
std::uint64_t TimesT(std::uint64_t top, std::uint64_t value) {
    return static_cast<std::uint64_t>((Uint128{top} * value) >> 77);
}

// G(t) = ln(1 + t) / t in units of 2^-127, as (1 - t/2) + t^2 (1/3 - t T) with t^2 exact,
// where the tail T = 1/4 - t/5 + t^2/6 - t^3/7 + t^4/8 is (1/4 - t/5) + t^2 ((1/6 - t/7) +
// t^2/8) in 64 bits: few products wait on each other.
Uint128 LnOnePlusTOverT(const SmallU& u) {
    const auto& c = LogSeries.low;
    const Uint128 tSquared = Uint128{u.top} * u.top;                     // units of 2^-154
    const auto tSquaredTop = static_cast<std::uint64_t>(tSquared >> 64); // units of 2^-90
    const std::uint64_t inner =
        SubtractProduct(c[5], u.negative, TimesT(u.top, c[6])) + (tSquaredTop >> 28); // + t^2 / 8
    const std::uint64_t tail = SubtractProduct(c[3], u.negative, TimesT(u.top, c[4])) +
                               static_cast<std::uint64_t>((Uint128{tSquaredTop} * inner) >> 90);
    const Uint128 third =
        SubtractProduct(LogSeries.high[2], u.negative, (Uint128{u.top} * tail) >> 15);
    const Uint128 halfT = Uint128{u.top} << 49; // t / 2 in units of 2^-127, exactly
    return SubtractProduct(LogSeries.high[0], u.negative, halfT) +
           (fixed::MultiplyHigh(tSquared, third) >> 26);
}

// ln(m) in 64 bits (units of 2^-63), for the term ln(m) d alone, which needs no more (d is
// below 2^-65.6): the table terms and ln(1 + t) as t - t^2/2 + t^3/3 - t^4/4, off by less
// than 2^-61 in all.
std::int64_t LnMInSixtyFourBits(const SmallU& u, fixed::Int128 tableTerms) {
    const std::uint64_t t = u.top >> 14; // units of 2^-63
    const auto times = [](std::uint64_t a, std::uint64_t b) {
        return static_cast<std::uint64_t>((Uint128{a} * b) >> 63);
    };
    const std::uint64_t t2 = times(t, t), t3 = times(t2, t), t4 = times(t2, t2);
    const std::uint64_t odd = t + t3 / 3, even = t2 / 2 + t4 / 4; // ln(1 + t) = odd - even
    const auto series = static_cast<std::int64_t>(u.negative ? 0 - odd - even : odd - even);
    return static_cast<std::int64_t>(tableTerms >> 64) + series;
}

// l (1 - t + t^2 - t^3) in units of 2^-140, from 64 bits of the factor (units of 2^-63).
std::uint64_t RestOverOnePlusT(const SmallU& u) {
    if (u.rest == 0)
        return 0;
    const std::uint64_t t = u.top >> 14, one = std::uint64_t{1} << 63; // units of 2^-63
    auto times = [t](std::uint64_t v) {
        return static_cast<std::uint64_t>((Uint128{t} * v) >> 63);
    };
    // 1 - t (1 - t (1 - t)) for t > 0, 1 + |t| (1 + |t| (1 + |t|)) for t < 0.
    std::uint64_t factor = SubtractProduct(one, u.negative, t);
    factor = SubtractProduct(one, u.negative, times(factor));
    factor = SubtractProduct(one, u.negative, times(factor));
    return static_cast<std::uint64_t>((Uint128{u.rest} * factor) >> 19);
}

// sqrt(2) * 2^63, rounded down: a significand above it is taken as m / 2 with e + 1.
constexpr std::uint64_t SqrtTwoSignificand = 0xB504F333F9DE6484;
constexpr std::uint64_t LnOf2Significand = 0xB17217F7D1CF79AC; // L * 2^64

// x = m * 2^e, m * 2^64 = significand * 2^shift (shift 0 or 1) below 2^64.5.
struct Split {
    std::int32_t e;
    std::uint64_t significand;
    int shift;
    bool IsPowerOfTwo() const { return significand == Extended::IntegerBit && shift == 1; }
};

Split SplitAtSqrtTwo(Extended x) {
    const Unpacked u = Normalised(x);
    const std::int32_t e = u.exponent + 63;
    if (u.significand > SqrtTwoSignificand)
        return {e + 1, u.significand, 0};
    return {e, u.significand, 1};
}

Approximation NearOne(const SmallU& u, Uint128 g) {
    // t * 2^(77 + shift) has its top bit set; the product drops 64 bits and adds 127.
    const int shift = LeadingZeros(u.top);
    const Uint128 lnOnePlusU = fixed::MultiplyByWord(u.top << shift, g);
    const Uint128 product =
        lnOnePlusU + fixed::MultiplyHigh(lnOnePlusU, Uint128{tables::x87Ln2OverLn2MinusOne});
    return {u.negative, -(140 + shift), product, NearOneErrorUnits};
}

// |e| L * 2^64, exactly.
Uint128 MultipleOfLnOf2(std::int32_t e) {
    // Named first: GCC 12 takes an int cast to 64 bits inside the braces for a sign change.
    const auto magnitude = static_cast<std::uint64_t>(e < 0 ? -e : e);
    return Uint128{magnitude} * LnOf2Significand;
}

Extended ExactMultipleOfLnOf2(std::int32_t e) {
    if (e == 0)
        return Extended();
    const Rounded rounded = RoundToExtended(e < 0, -64, MultipleOfLnOf2(e), false);
    SetStatusFlags(rounded.conditions);
    return rounded.value;
}

// m reduced by the two tables: 1 + u = m (N1 / 2^12) (N2 / 2^20), exactly.
struct Reduced {
    int i1, i2; // the tables' indices
    std::uint16_t n1;
    std::uint32_t n2;
    SmallU u;
    bool IsNearOne(const Split& split) const {
        return split.e == 0 && n1 == 1 << 12 && n2 == 1 << 20;
    }
};

Reduced Reduce(const Split& split) {
    // m N1 / 2^12 = a1 * 2^-76, and 1 + u = a1 N2 * 2^-96, exactly.
    const auto i1 = static_cast<int>(((split.significand >> (56 - split.shift)) + 1) >> 1);
    const std::uint16_t n1 = tables::firstReciprocals[i1 - tables::FirstLogIndex];
    const Uint128 a1 = Uint128{split.significand} * (std::uint32_t{n1} << split.shift);
    const auto i2 =
        static_cast<int>((static_cast<Int128>(a1) - (Int128{1} << 76) + (Int128{1} << 62)) >> 63);
    const std::uint32_t n2 = tables::secondReciprocals[i2 - tables::SecondLogIndex];
    const Int128 uUnits = static_cast<Int128>(a1 * n2) - (Int128{1} << 96); // |.| < 2^82.02
    const Uint128 uMagnitude = fixed::Magnitude(uUnits);
    const SmallU u{uUnits < 0, static_cast<std::uint64_t>(uMagnitude >> 19),
                   static_cast<std::uint64_t>(uMagnitude) & ((std::uint64_t{1} << 19) - 1)};
    return {i1, i2, n1, n2, u};
}

Int128 TableTerms(const Reduced& r) {
    return tables::minusLnOfFirst[r.i1 - tables::FirstLogIndex] +
           tables::minusLnOfSecond[r.i2 - tables::SecondLogIndex];
}

// ln(1 + u) in units of 2^-127 (from units of 2^-140).
Uint128 LnOnePlusU(const SmallU& u, Uint128 g) {
    return (fixed::MultiplyByWord(u.top, g) + RestOverOnePlusT(u)) >> 13;
}

Approximation Approximate(const Split& split) {
    const Reduced reduced = Reduce(split);
    const SmallU& u = reduced.u;
    const Uint128 g = LnOnePlusTOverT(u);
    if (reduced.IsNearOne(split))
        return NearOne(u, g);

    // ln(m) (1 + d) in units of 2^-127; the term ln(m) d from 64 bits, apart from the rest.
    const Int128 tableTerms = TableTerms(reduced);
    const std::int64_t lnMTop = LnMInSixtyFourBits(u, tableTerms);
    const Uint128 lnMTimesD = (Uint128{lnMTop < 0 ? 0 - static_cast<std::uint64_t>(lnMTop)
                                                  : static_cast<std::uint64_t>(lnMTop)} *
                               tables::x87Ln2OverLn2MinusOne) >>
                              64;
    const Uint128 lnOnePlusU = LnOnePlusU(u, g);
    const Int128 lnMTimesRatio =
        fixed::Signed(u.negative, lnOnePlusU) + tableTerms + fixed::Signed(lnMTop < 0, lnMTimesD);

    // e L + ln(m) (L / ln 2), in units of 2^-fractionBits.
    const int fractionBits = split.e > -64 && split.e < 64 ? 120 : 112;
    const Int128 sum = Int128{split.e} * LnOf2Significand * (Int128{1} << (fractionBits - 64)) +
                       (lnMTimesRatio >> (127 - fractionBits));
    return {sum < 0, -fractionBits, fixed::Magnitude(sum), ErrorUnits};
}

} // namespace

Approximation ApproximateLnOf2TimesLog2(Extended x) {
    return Approximate(SplitAtSqrtTwo(x));
}

// The wide approximation, by one Newton step from the fast path's ln(m): with y0 that
// value (off by less than 2^-118, from the sum below) and E = e^-y0 - 1 = -y0 Q(-y0)
// (WideApproximations.h), m e^-y0 = 1 + s with s = (m - 1) + m E, so that ln(m) = y0 +
// ln(1 + s) = y0 + s - s^2/2 + r, |s| < 2^-117 and |r| < |s|^3 < 2^-350. The product is
// e L (exact, apart) + ln(m) (1 + d).
//
// Error, in units of 2^-254: Q is off by 64 at most, so m E by less than 1.42 * 0.35 * 64
// + 2 < 34; s^2 / 2 by less than 1, r by far less; d ln(m) by less than 1 + 64 d. So ln(m)
// (1 + d) is off by less than 40 units; the bound given is 64.
WideBounds LnOf2TimesLog2Wide(Extended x) {
    const Split split = SplitAtSqrtTwo(x);
    const Reduced reduced = Reduce(split);
    const Int128 y0 =
        fixed::Signed(reduced.u.negative, LnOnePlusU(reduced.u, LnOnePlusTOverT(reduced.u))) +
        TableTerms(reduced); // units of 2^-127
    const Wide y0Magnitude = Shifted(WideFromUint128(fixed::Magnitude(y0)), -127);
    const Wide q = ExpMinusOneOverArgument(y0 > 0, y0Magnitude); // Q(-y0)
    // m - 1 and m y0 Q in units of 2^-254: m = significand * 2^(shift - 64).
    const int mShift = 190 + split.shift;
    const Wide mMinusOne =
        Shifted(WideFromUint128(split.significand), -mShift) - Shifted(WideFromUint128(1), -254);
    const WideTimesWord mY0Q =
        MultiplyByWord(MultiplyShifted(y0Magnitude, q, 254), split.significand);
    // Its top four words (the product over 2^64), times 2^shift.
    const Wide mY0QUnits =
        Shifted(Wide{{mY0Q.words[1], mY0Q.words[2], mY0Q.words[3], mY0Q.words[4]}}, -split.shift);
    // m E = -m y0 Q, with y0's sign.
    const Wide s = y0 > 0 ? mMinusOne - mY0QUnits : mMinusOne + mY0QUnits;
    const Wide sMagnitude = Magnitude(s);
    const Wide halfSSquared = MultiplyShifted(sMagnitude, sMagnitude, 255);
    const Wide y0Units = y0 < 0 ? Negated(y0Magnitude) : y0Magnitude;
    const Wide lnM = y0Units + s - halfSSquared;
    const Wide dLnM = MultiplyShifted(tables::x87Ln2OverLn2MinusOneScale320, Magnitude(lnM), 320);
    const Wide sum = IsNegative(lnM) ? lnM - dLnM : lnM + dLnM;
    WideBounds bounds = BoundsOf(sum, -254, WideSeriesErrorUnits);
    if (split.e != 0) {
        const Dyadic eL{split.e < 0, BigNumber(MultipleOfLnOf2(split.e)), -64};
        bounds = {bounds.low + eL, bounds.high + eL};
    }
    return bounds;
}

Extended LnOf2TimesLog2(Extended x) {
    if (x.IsNaN() || x.IsUnsupported())
        return x + x; // the rules of any operation for NaNs and rejected encodings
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
    if (split.IsPowerOfTwo())
        return ExactMultipleOfLnOf2(split.e);
    // The exact values are built only if the slow path runs.
    const Rounded rounded = RoundCorrectly(Approximate(split), [x](const Dyadic& boundary) {
        if (const auto decided = ExceedsByBounds(LnOf2TimesLog2Wide(x), boundary))
            return *decided;
        return Log2TimesExceeds(Dyadic::FromExtended(x), Dyadic::FromExtended(LnOf2), boundary);
    });
    SetStatusFlags(rounded.conditions);
    return rounded.value;
}

} // namespace vantrel
