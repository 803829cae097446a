// 2^f - 1 correctly rounded to extended, for |f| <= 1/2.
//
// Fast path, in 128-bit fixed point (FixedPoint.h, units of 2^-126):
//   |f| >= 1/128: f = j/64 + r with j the integer nearest to 64 f and |r| <= 1/128 (exact),
//     then 2^f - 1 = (2^(j/64) - 1) + 2^(j/64) * (e^y - 1) with y = r ln 2 and
//     e^y - 1 = y * S(y), S(y) = sum of y^k / (k+1)! for k = 0 .. 12.
//     Every product is off by less than one unit, each table entry and coefficient by half
//     a unit, and the series' tail is below 2^-133 since |y| < 2^-7.5; the error stays
//     below 6 units, against a result of at least 2^(1/128) - 1 > 2^-7.6.
//   |f| < 1/128: 2^f - 1 = y * S(y) with y = f ln 2 kept with its own exponent, so that
//     the relative error stays below 2^-123 however small f is.
// The approximation goes to RoundCorrectly (HardCases.h) with an error bound of 16 units
// of its last bit, which settles the rare undecided results exactly.

#include "ExpLogTables.h"
#include "ExtendedMath.h"
#include "FloatingPoint.h"
#include "HardCases.h"

namespace vantrel {

namespace {

using fixed::Int128;

constexpr int Terms = 13;

// 1 / (k+1)!, k = 0 .. 12.
constexpr Int128 Factorial(int n) {
    return n <= 1 ? 1 : n * Factorial(n - 1);
}
struct SeriesCoefficients {
    Int128 c[Terms];
    constexpr SeriesCoefficients() : c() {
        for (int k = 0; k < Terms; ++k)
            c[k] = fixed::Ratio(1, Factorial(k + 1));
    }
};
constexpr SeriesCoefficients ExpSeries;

// S(y) = (e^y - 1) / y by Horner's rule.
Int128 ExpMinusOneOverY(Int128 y) {
    Int128 sum = ExpSeries.c[Terms - 1];
    for (int k = Terms - 2; k >= 0; --k)
        sum = ExpSeries.c[k] + fixed::Multiply(y, sum);
    return sum;
}

constexpr Int128 FixedOne = Int128{1} << fixed::FractionBits;
constexpr std::uint64_t ErrorUnits = 16;

Approximation ByTable(Extended f) {
    const Unpacked u = Unpack(f); // |f| >= 1/128: f * 2^126 is an integer below 2^126
    const Uint128 magnitude = Uint128{u.significand} << (u.exponent + fixed::FractionBits);
    const Uint128 step = Uint128{1} << (fixed::FractionBits - 6); // 1/64
    const auto jMagnitude = static_cast<int>((magnitude + step / 2) / step);
    const auto rMagnitude = static_cast<Int128>(magnitude - jMagnitude * step);
    const int j = u.negative ? -jMagnitude : jMagnitude;
    const Int128 r = u.negative ? -rMagnitude : rMagnitude;

    const Int128 y = fixed::Multiply(r, exp_log_tables::ln2);
    const Int128 eToTheYMinusOne = fixed::Multiply(y, ExpMinusOneOverY(y));
    const Int128 twoToTheJ = exp_log_tables::twoToTheJOver64[j + exp_log_tables::ExpSteps / 2];
    const Int128 value = (twoToTheJ - FixedOne) + fixed::Multiply(twoToTheJ, eToTheYMinusOne);
    return {value < 0, -fixed::FractionBits, fixed::Magnitude(value), ErrorUnits};
}

Approximation BySeries(Extended f) {
    Unpacked u = Unpack(f);
    const int shift = __builtin_clzll(u.significand);
    u.significand <<= shift;
    u.exponent -= shift;
    // Y = f ln 2 / 2^(e - 64), between 2^126 and 2^128; relative error below 2^-125.
    const fixed::Product256 product =
        fixed::MultiplyFull(u.significand, static_cast<Uint128>(exp_log_tables::ln2) << 2);
    const Uint128 y = (product.high << 64) | (product.low >> 64);
    // y in fixed point, for the series: Y * 2^(e - 64) * 2^126.
    const std::int64_t down = -(std::int64_t{u.exponent} + 62);
    const auto yFixed = static_cast<Int128>(down >= 128 ? 0 : y >> down);
    const Int128 series = ExpMinusOneOverY(u.negative ? -yFixed : yFixed);
    const Uint128 value = fixed::MultiplyFull(y, static_cast<Uint128>(series)).high;
    return {u.negative, u.exponent - 62, value, ErrorUnits};
}

bool IsWithinHalf(Extended f) {
    return f.BiasedExponent() < Extended::Bias - 1 ||
           (f.BiasedExponent() == Extended::Bias - 1 && f.Significand() == Extended::IntegerBit);
}

bool IsBelowOneOver128(Extended f) {
    return f.BiasedExponent() < Extended::Bias - 7;
}

} // namespace

Extended TwoToTheMinusOne(Extended f) {
    if (f.IsNaN())
        return f + f; // the NaN rules of any operation
    if (f.IsZero())
        return f;
    if (!f.IsFinite() || !IsWithinHalf(f)) {
        SetStatusFlags(flags::InvalidOperation);
        return Extended::Indefinite();
    }
    if (f.IsDenormal())
        SetStatusFlags(flags::DenormalOperand);
    const Approximation approximation = IsBelowOneOver128(f) ? BySeries(f) : ByTable(f);
    // 2^f - 1 > b exactly when f > log2(1 + b).
    const Dyadic exactF = Dyadic::FromExtended(f);
    const Rounded rounded = RoundCorrectly(approximation, [&](const Dyadic& boundary) {
        return !Log2TimesExceeds(Dyadic::FromInteger(1) + boundary, Dyadic::FromInteger(1), exactF);
    });
    SetStatusFlags(rounded.conditions);
    return rounded.value;
}

} // namespace vantrel
