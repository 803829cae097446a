#include "core/arithmetic/WideApproximations.h"

#include "core/arithmetic/ExpLogTables.h"
#include "core/arithmetic/ExtendedRounding.h"

namespace vantrel {

namespace tables = exp_log_tables;

// Q(z) = (e^z - 1) / z = sum of z^n / (n+1)!, by halving and doubling: with y = z / 2^8
// (|y| < 2^-9.5), Q(y) by Horner's rule over n = 0 .. 20, then eight times
// Q(2y) = Q(y) + y Q(y)^2 / 2, which is e^(2y) - 1 = (e^y - 1)(e^y + 1) divided by 2y.
// y is never formed: each product with it is one with z shifted further, exactly.
//
// Error, in units of 2^-254: the terms left out are below |y|^21 / 22! < 2^-269; each
// coefficient is off by at most 1/2 and each truncated product by less than 1, and |y h|
// is far below h, so Horner's rule ends off by less than 2. Each doubling adds less than 2
// (two truncations) and multiplies what it is given by at most 1 + 1.2 |y_i| (since Q < 1.2
// and the change is y Q^2 / 2); over the eight, the product of those factors is below
// exp(1.2 * 0.35) < 1.53. So Q is off by less than 1.53 * (2 + 8 * 2) < 28 units; the bound
// given is 64.
Wide ExpMinusOneOverArgument(bool negative, const Wide& magnitude) {
    constexpr int Halvings = 8;
    const auto& c = tables::expMinusOneOverArgumentSeries;
    const auto addProduct = [negative](const Wide& sum, const Wide& product) {
        return negative ? sum - product : sum + product;
    };
    Wide q = c[tables::WideSeriesTerms - 1];
    for (int n = tables::WideSeriesTerms - 2; n >= 0; --n)
        q = addProduct(c[n], MultiplyShifted(magnitude, q, 254 + Halvings));
    for (int i = 0; i < Halvings; ++i) {
        // y_i = z / 2^(8 - i); the product y_i Q^2 / 2.
        const Wide square = MultiplyShifted(q, q, 254);
        q = addProduct(q, MultiplyShifted(magnitude, square, 254 + Halvings - i + 1));
    }
    return q;
}

namespace {

// An integer from words, the least significant first.
BigNumber BigNumberFromWords(const std::uint64_t* words, int count) {
    BigNumber number;
    for (int i = count - 1; i >= 0; --i)
        number = number.ShiftedLeft(64) + BigNumber(Uint128{words[i]});
    return number;
}

// (-1)^negative * (magnitude +- error) * 2^exponent, the magnitude in words.
WideBounds Around(bool negative, const std::uint64_t* words, int count, Uint128 error,
                  std::int64_t exponent) {
    const Dyadic centre{negative, BigNumberFromWords(words, count), exponent};
    const Dyadic reach{false, BigNumber(error), exponent};
    return {centre - reach, centre + reach};
}

} // namespace

WideBounds BoundsOf(const Wide& value, std::int64_t exponent, std::uint64_t error) {
    const Wide magnitude = Magnitude(value);
    return Around(IsNegative(value), magnitude.words, WideWords, error, exponent);
}

// 2^f - 1 = f ln 2 Q(f ln 2), f = F * 2^e, with z = f ln 2 in units of 2^-254 from F times
// the four words of ln 2 (off by less than one unit, which moves Q by less than one unit:
// its slope is below 1/2), and the result as F * 2^e * (ln 2 Q) with ln 2 Q in units of
// 2^-254: off by at most ln 2 * (64 + 1) + 1 < 47 units before the product with F, and less
// than F * 64 units after it.
WideBounds TwoToTheMinusOneWide(Extended f) {
    const Unpacked u = Normalised(f); // -195 <= e <= -64, since 2^-132 <= |f| <= 1/2
    const WideTimesWord z = MultiplyByWord(tables::lnTwoScale256, u.significand);
    // z * 2^(e - 256) in units of 2^-254: its top four words shifted down by 2 - e - 64,
    // from 2 to 133 bits.
    const Wide zUnits =
        Shifted(Wide{{z.words[1], z.words[2], z.words[3], z.words[4]}}, 2 - u.exponent - 64);
    const Wide q = ExpMinusOneOverArgument(u.negative, zUnits);
    const Wide lnTwoTimesQ = MultiplyShifted(tables::lnTwoScale256, q, 256);
    const WideTimesWord value = MultiplyByWord(lnTwoTimesQ, u.significand);
    return Around(u.negative, value.words, WideWords + 1, Uint128{u.significand} * 64,
                  std::int64_t{u.exponent} - 254);
}

std::optional<bool> ExceedsByBounds(const WideBounds& bounds, const Dyadic& boundary) {
    if (Compare(bounds.low, boundary) >= 0)
        return true;
    if (Compare(bounds.high, boundary) <= 0)
        return false;
    return std::nullopt;
}

} // namespace vantrel
