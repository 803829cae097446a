#include "core/arithmetic/ExtendedMath.h"

#include "core/arithmetic/StatusFlags.h"

namespace vantrel {

namespace {

constexpr Extended One{false, 16383, Extended::IntegerBit};

// x * 2^n for the integral extended n of the exponential's split; a NaN n comes only with
// a NaN x, and an infinite n only with a NaN fraction, so clamping n loses nothing.
Extended ScaleByIntegral(Extended x, Extended n) {
    if (n.IsNaN())
        return x + n; // the NaN rules of any operation
    if (!n.IsFinite() || n.BiasedExponent() >= Extended::Bias + 31)
        return ScaleByPowerOfTwo(x, n.IsNegative() ? -70000 : 70000);
    const auto magnitude = static_cast<std::int32_t>(IntegralToUint64(n.Magnitude()));
    return ScaleByPowerOfTwo(x, n.IsNegative() ? -magnitude : magnitude);
}

// The split of t into n = RoundToInteger(t) and f = t - n, in integers, for the common
// case 1/2 <= |t| < 2^63 of a normal t: t's bits below the units place are f (or f + 1,
// when n was rounded up), and the subtraction is exact. So f is flagged inexact exactly when
// it is not zero, as the rounding to an integer flags it, and a zero f is +0, as t - n is.
// n is clamped to +-70000, beyond which every scaling over- or underflows all the same.
struct SplitAtInteger {
    Extended fraction;
    std::int32_t integer;
};

bool SplitsInIntegers(Extended t, SplitAtInteger& split) {
    const int biased = t.BiasedExponent();
    if (!normal::IsNormal(t) || biased < Extended::Bias - 1 || biased >= Extended::Bias + 63)
        return false;
    const int shift = Extended::Bias + 63 - biased; // 1 .. 64 bits below the units place
    const Uint128 unit = Uint128{1} << shift;
    const Uint128 significand = t.Significand();
    const auto below = static_cast<std::uint64_t>(significand & (unit - 1));
    const auto whole = static_cast<std::uint64_t>(significand >> shift);
    const bool up = RoundsUp(below, static_cast<std::uint64_t>(unit >> 1), false, (whole & 1) != 0);
    const std::uint64_t fraction = up ? static_cast<std::uint64_t>(unit - below) : below;
    split.fraction = Extended();
    if (fraction != 0) {
        SetStatusFlags(flags::Inexact);
        const int normalise = LeadingZeros(fraction);
        split.fraction =
            Extended(t.IsNegative() != up, static_cast<std::uint16_t>(biased - normalise),
                     fraction << normalise);
    }
    const std::uint64_t n = whole + (up ? 1 : 0);
    const auto magnitude = static_cast<std::int32_t>(n > 70000 ? 70000 : n);
    split.integer = t.IsNegative() ? -magnitude : magnitude;
    return true;
}

// 1 + e, rounded as the addition rounds it, for the common case of a normal e below 1/2
// in magnitude (2^f - 1 is at most 0.42 for |f| <= 1/2): 1 is the larger operand, and the
// exact sum, with e aligned below 1 as the addition aligns it (AlignedWithSticky), has its
// leading one at a known place, bit 126 for a positive e and bit 125 for a negative one.
Extended OnePlus(Extended e) {
    const int distance = Extended::Bias - e.BiasedExponent();
    if (!normal::IsNormal(e) || distance < 2)
        return e + One;
    const Uint128 smallBits = AlignedWithSticky(e.Significand(), distance);
    Extended result;
    if (e.IsNegative())
        normal::Round(false, Extended::Bias - 1, ((Uint128{1} << 126) - smallBits) << 2, result);
    else
        normal::Round(false, Extended::Bias, ((Uint128{1} << 126) + smallBits) << 1, result);
    return result;
}

// 2^f = 1 + (2^f - 1), rounded. For 2^-132 <= |f| < 2^-66, 2^f - 1 is normal, below
// 2^-66 in magnitude and inexact, and 1 plus it rounds to 1 whichever way it was rounded:
// the sum is 1, inexact, without the primitive, whose rounding can take the slow path.
Extended TwoToThe(Extended f) {
    const int biased = f.BiasedExponent();
    if (normal::IsNormal(f) && biased < Extended::Bias - 66 &&
        biased >= Extended::Bias + TinyArgumentExponent) {
        SetStatusFlags(flags::Inexact);
        return One;
    }
    return OnePlus(TwoToTheMinusOne(f));
}

} // namespace

Extended ExpExtended(Extended x) {
    const Extended t = x * Log2OfE;
    SplitAtInteger split;
    if (SplitsInIntegers(t, split))
        return ScaleByPowerOfTwo(TwoToThe(split.fraction), split.integer);
    const Extended n = RoundToInteger(t);
    const Extended f = t - n; // exact: n is the integer nearest to t
    return ScaleByIntegral(TwoToThe(f), n);
}

} // namespace vantrel
