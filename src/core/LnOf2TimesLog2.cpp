// ln 2 (as held in extended) times log2(x), correctly rounded to extended.
//
// With x = m * 2^e, m in [sqrt(1/2), sqrt(2)), the product is e * L + ln(m) * (L / ln 2),
// where L is the extended ln 2. ln(m) comes from a table: i is the integer nearest to
// 256 m, N = round(2^18 / i), so that m * N / 2^10 = 1 + u exactly with |u| < 2^-8.1, and
// ln(m) = ln(1 + u) - ln(N / 2^10), ln(1 + u) = u * G(u), G(u) = sum of (-u)^k / (k+1)
// for k = 0 .. 15 (tail below 2^-133).
//
// Fast path, in 128-bit fixed point (FixedPoint.h, units of 2^-126):
//   In general the sum is formed in units of 2^-112, where e * L is exact and the rest is
//   off by at most 2 units; the result is at least 0.34 unless e = 0.
//   e = 0 and m near one (i = 256, N = 2^10): ln(m) = u * G(u) and the product are kept
//   with their own exponent, for a relative error below 2^-121 however small u is.
//   m = 1 (x a power of two): the product e * L is exact, rounded once.
// The approximation goes to RoundCorrectly (HardCases.h), which settles the rare
// undecided results exactly.

#include "ExpLogTables.h"
#include "ExtendedMath.h"
#include "FloatingPoint.h"
#include "HardCases.h"

namespace vantrel {

namespace {

using fixed::Int128;

constexpr int Terms = 16;

// (-1)^k / (k+1), k = 0 .. 15.
struct SeriesCoefficients {
    Int128 c[Terms];
    constexpr SeriesCoefficients() : c() {
        for (int k = 0; k < Terms; ++k)
            c[k] = fixed::Ratio(k % 2 == 0 ? 1 : -1, k + 1);
    }
};
constexpr SeriesCoefficients LogSeries;

// G(u) = ln(1 + u) / u by Horner's rule.
Int128 LnOnePlusUOverU(Int128 u) {
    Int128 sum = LogSeries.c[Terms - 1];
    for (int k = Terms - 2; k >= 0; --k)
        sum = LogSeries.c[k] + fixed::Multiply(u, sum);
    return sum;
}

// sqrt(2) * 2^63, rounded down: a significand above it is taken as m / 2 with e + 1.
constexpr std::uint64_t SqrtTwoSignificand = 0xB504F333F9DE6484;
constexpr std::uint64_t LnOf2Significand = 0xB17217F7D1CF79AC; // L * 2^64
constexpr int SumFractionBits = 112;

Approximation NearOne(Int128 u, Int128 g) {
    // |u| * 2^74 is an integer below 2^67; ln(m) * 2^-(shift) = |u| * g, then times L / ln 2.
    const Uint128 uUnits = fixed::Magnitude(u) >> (fixed::FractionBits - 74);
    const int shift = LeadingZeros(uUnits);
    const Uint128 lnM = fixed::MultiplyFull(uUnits << shift, static_cast<Uint128>(g)).high;
    const Uint128 product =
        fixed::MultiplyFull(lnM, static_cast<Uint128>(exp_log_tables::x87Ln2OverLn2)).high;
    // uUnits << shift is |u| * 2^(74 + shift); each high part drops 128 bits and adds 126.
    return {u < 0, -(74 + shift) - 126 - 126 + 256, product, 16};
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

    // x = m * 2^e with m = significand / 2^64 in [sqrt(1/2), sqrt(2)).
    Unpacked u = Unpack(x);
    const int normalise = __builtin_clzll(u.significand);
    u.significand <<= normalise;
    std::int32_t e = u.exponent - normalise + 63;
    Uint128 m = u.significand;
    if (u.significand > SqrtTwoSignificand)
        ++e;
    else
        m <<= 1;
    if (m == (Uint128{1} << 64))
        return ExactMultipleOfLnOf2(e);

    const auto i = static_cast<int>((m + (Uint128{1} << 55)) >> 56);
    const std::uint16_t n = exp_log_tables::reciprocalSteps[i - exp_log_tables::LogFirstIndex];
    // u = m * N / 2^10 - 1, exactly, in fixed point.
    const auto uUnits = static_cast<Int128>(m * n) - (Int128{1} << 74);
    const Int128 uFixed = uUnits * (Int128{1} << (fixed::FractionBits - 74));
    const Int128 g = LnOnePlusUOverU(uFixed);

    Approximation approximation;
    if (e == 0 && n == 1024) {
        approximation = NearOne(uFixed, g);
    } else {
        const Int128 lnM = fixed::Multiply(uFixed, g) +
                           exp_log_tables::minusLnOfReciprocal[i - exp_log_tables::LogFirstIndex];
        const Int128 rest = fixed::Multiply(lnM, exp_log_tables::x87Ln2OverLn2);
        const Int128 sum = Int128{e} * LnOf2Significand * (Int128{1} << (SumFractionBits - 64)) +
                           rest / (Int128{1} << (fixed::FractionBits - SumFractionBits));
        approximation = {sum < 0, -SumFractionBits, fixed::Magnitude(sum), 4};
    }
    // The exact values are built only if the slow path runs.
    const Rounded rounded = RoundCorrectly(approximation, [x](const Dyadic& boundary) {
        return Log2TimesExceeds(Dyadic::FromExtended(x), Dyadic::FromExtended(LnOf2), boundary);
    });
    SetStatusFlags(rounded.conditions);
    return rounded.value;
}

} // namespace vantrel
