#include "ExtendedMath.h"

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

} // namespace

Extended ExpExtended(Extended x) {
    const Extended t = x * Log2OfE;
    const Extended n = RoundToInteger(t);
    const Extended f = t - n; // exact: n is the integer nearest to t
    const Extended twoToTheF = TwoToTheMinusOne(f) + One;
    return ScaleByIntegral(twoToTheF, n);
}

Extended LnExtended(Extended x) {
    return LnOf2TimesLog2(x);
}

} // namespace vantrel
