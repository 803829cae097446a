#include "core/arithmetic/HardCases.h"

namespace vantrel {

namespace {

bool SameResult(const Rounded& a, const Rounded& b) {
    return SameBits(a.value, b.value) && a.conditions == b.conditions;
}

Dyadic MagnitudeOf(Extended x) {
    Dyadic d = Dyadic::FromExtended(x);
    d.negative = false;
    return d;
}

// Just above and just below a boundary of at most 66 significant bits.
struct Boundary {
    std::int32_t exponent;
    Uint128 significand;
};

Boundary FromDyadic(const Dyadic& d) {
    const std::int64_t length = d.magnitude.BitLength();
    // Keep every bit: a boundary has at most 66 of them.
    const std::int64_t shift = length > 100 ? length - 100 : 0;
    return {static_cast<std::int32_t>(d.exponent + shift),
            d.magnitude.ShiftedRight(shift, false).Low128()};
}

// The boundary between two different results that the two ends gave: the midpoint of
// two adjacent values, or, when only the flags differ, the place below the smallest
// normal where a result stops being tiny.
Dyadic BoundaryBetween(const Rounded& low, const Rounded& high) {
    if (!SameBits(low.value, high.value)) {
        Dyadic sum = MagnitudeOf(low.value) + MagnitudeOf(high.value);
        sum.exponent -= 1;
        return sum;
    }
    // (2^64 - 1/2) * 2^(SubnormalUnitExponent - 1): halfway below the smallest normal.
    return {false, BigNumber((Uint128{1} << 65) - 1), SubnormalUnitExponent - 2};
}

} // namespace

Rounded SettleRounding(const Approximation& a, const ExceedsBoundary& exceeds) {
    // The ends, moved two units further out so that the sticky bit that marks them as
    // inexact cannot move them back across the exact value.
    Rounded low = RoundToExtended(a.negative, a.exponent, a.significand - a.error - 2, true);
    Rounded high = RoundToExtended(a.negative, a.exponent, a.significand + a.error + 2, true);
    while (!SameResult(low, high)) {
        const Dyadic magnitude = BoundaryBetween(low, high);
        Dyadic signedBoundary = magnitude;
        signedBoundary.negative = a.negative;
        const bool aboveInMagnitude = exceeds(signedBoundary) != a.negative;
        const Boundary b = FromDyadic(magnitude);
        if (aboveInMagnitude)
            low = RoundToExtended(a.negative, b.exponent, b.significand, true);
        else
            high = RoundToExtended(a.negative, b.exponent - 20, (b.significand << 20) - 1, true);
    }
    return low;
}

namespace {

// log2 of y = Y * 2^e, Y in [1, 2), bit by bit: squaring Y doubles its logarithm, and
// the square is at least 2 exactly when the next bit is one. Y is followed through lower
// and upper bounds with `precision` fraction bits.
class Log2Bits {
public:
    Log2Bits(const Dyadic& y, std::int64_t precision) : precision_(precision) {
        // y = magnitude * 2^exponent; Y = y / 2^e with e = bit length + exponent - 1.
        integerPart_ = y.magnitude.BitLength() + y.exponent - 1;
        const std::int64_t shift = precision - (y.magnitude.BitLength() - 1);
        low_ =
            shift >= 0 ? y.magnitude.ShiftedLeft(shift) : y.magnitude.ShiftedRight(-shift, false);
        high_ = shift >= 0 ? low_ : y.magnitude.ShiftedRight(-shift, true);
        two_ = BigNumber(2).ShiftedLeft(precision);
    }

    std::int64_t IntegerPart() const { return integerPart_; }

    // The next bit, or -1 when the bounds straddle 2 and cannot tell at this precision.
    int Next() {
        low_ = (low_ * low_).ShiftedRight(precision_, false);
        high_ = (high_ * high_).ShiftedRight(precision_, true);
        if (Compare(low_, two_) >= 0) {
            low_ = low_.ShiftedRight(1, false);
            high_ = high_.ShiftedRight(1, true);
            return 1;
        }
        return Compare(high_, two_) < 0 ? 0 : -1;
    }

private:
    std::int64_t precision_;
    std::int64_t integerPart_;
    BigNumber low_, high_, two_;
};

} // namespace

bool Log2TimesExceeds(const Dyadic& y, const Dyadic& factor, const Dyadic& threshold) {
    for (std::int64_t precision = 192;; precision *= 2) {
        Log2Bits bits(y, precision);
        // log2(y) lies in (e + B / 2^k, e + (B + 1) / 2^k): open, as it is irrational.
        Dyadic lowest = Dyadic::FromInteger(bits.IntegerPart());
        for (std::int64_t k = 1; k < precision; ++k) {
            const int bit = bits.Next();
            if (bit < 0)
                break;
            Dyadic step{false, BigNumber(static_cast<unsigned>(bit)), -k};
            lowest = lowest + step;
            if (k % 16 != 0)
                continue;
            const Dyadic highest = lowest + Dyadic{false, BigNumber(1), -k};
            if (Compare(factor * lowest, threshold) >= 0)
                return true;
            if (Compare(factor * highest, threshold) <= 0)
                return false;
        }
    }
}

} // namespace vantrel
