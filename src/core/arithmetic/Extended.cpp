/*
 * The x87's extended-precision arithmetic done in integers, with conversions from and to double
 * and a comparison. Each arithmetic operation screens its operands in a fixed order (unsupported
 * encodings, NaNs, then infinities and zeros) and unpacks what is left into integer significands
 * and exponents. Sums, products, quotients and scalings then form a 128-bit result that is exact
 * or carries enough to round as the exact one would, and RoundToExtended rounds it once. The
 * rounding functions only report their conditions; Deliver turns them into status flags, the state
 * that all operations share.
 */
#include "core/arithmetic/Extended.h"

#include "core/arithmetic/DoubleBits.h"
#include "core/arithmetic/ExtendedRounding.h"
#include "core/arithmetic/StatusFlags.h"

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// A tiny result rounded at the place of the smallest subnormal: the lowest `shift` bits
// of the 128-bit significand are dropped (65 <= shift <= 128); from 129 on the value lies
// below half the smallest subnormal.
Rounded RoundSubnormal(bool negative, Uint128 significand, bool sticky, int shift) {
    std::uint64_t units;
    bool up;
    bool inexact;
    if (shift > 128) {
        // Below half the smallest subnormal.
        units = 0;
        up = false;
        inexact = true;
    } else {
        // A 128-bit shift by 128 is undefined, so that case is spelled out: all bits are dropped
        // and no unit is kept, though the value may still round up to one.
        const Uint128 droppedMask = shift == 128 ? ~Uint128{0} : (Uint128{1} << shift) - 1;
        const Uint128 dropped = significand & droppedMask;
        units = shift == 128 ? 0 : static_cast<std::uint64_t>(significand >> shift);
        up = RoundsUp(dropped, Uint128{1} << (shift - 1), sticky, (units & 1) != 0);
        inexact = dropped != 0 || sticky;
    }
    units += up;
    // A subnormal that rounds up to 2^63 units is the smallest normal.
    const std::uint16_t biased = (units & Extended::IntegerBit) ? 1 : 0;
    // A subnormal result that is exact raises neither flag.
    const std::uint16_t conditions = inexact ? flags::Underflow | flags::Inexact : 0;
    return {Extended(negative, biased, units), conditions};
}

// The x87's rules for a NaN operand: a signalling NaN is an invalid operation and is
// quieted; of two NaNs a quiet one wins over a signalling one, and otherwise the one with
// the larger significand.
Extended Quieted(Extended nan) {
    return Extended(nan.IsNegative(), Extended::MaxBiasedExponent,
                    nan.Significand() | Extended::QuietBit);
}

// At least one operand must be a NaN. Operations with one operand pass it twice and get it back
// quieted.
Extended PropagateNaN(Extended a, Extended b) {
    if (a.IsSignallingNaN() || b.IsSignallingNaN())
        SetStatusFlags(flags::InvalidOperation);
    if (!a.IsNaN())
        return Quieted(b);
    if (!b.IsNaN())
        return Quieted(a);
    // Exactly one is signalling here, and the other is already quiet, so it is returned unchanged.
    if (a.IsSignallingNaN() != b.IsSignallingNaN())
        return a.IsSignallingNaN() ? b : a;
    const Extended qa = Quieted(a), qb = Quieted(b);
    if (qa.Significand() != qb.Significand())
        return qa.Significand() > qb.Significand() ? qa : qb;
    // With equal significands the positive NaN wins; if both are negative they are the same.
    return qa.IsNegative() ? qb : qa;
}

// Callers must return this result at once: the flag is already raised, and the indefinite NaN
// stands for the whole operation.
Extended Invalid() {
    SetStatusFlags(flags::InvalidOperation);
    return Extended::Indefinite();
}

// Called only once NaNs and unsupported operands are out of the way, so those never raise this
// flag.
void NoteDenormalOperands(Extended a, Extended b) {
    if (a.IsDenormal() || b.IsDenormal())
        SetStatusFlags(flags::DenormalOperand);
}

// A pseudo-denormal as the normal encoding of its value; any other value as it is.
Extended Canonical(Extended x) {
    // Biased exponents 0 and 1 have the same scale, so only the encoding changes. Add needs this
    // because x + 0 skips the rounding that would otherwise deliver the normal encoding.
    if (x.BiasedExponent() == 0 && (x.Significand() & Extended::IntegerBit) != 0)
        return Extended(x.IsNegative(), 1, x.Significand());
    return x;
}

Extended Deliver(Rounded rounded) {
    SetStatusFlags(rounded.conditions);
    return rounded.value;
}

// Holds only for normalised significands: with the top bit set in both, the larger exponent alone
// decides.
bool MagnitudeBelow(const Unpacked& a, const Unpacked& b) {
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

// Sum of two finite non-zero values, the smaller aligned below the larger
// (AlignedWithSticky).
Extended AddFinite(Extended a, Extended b) {
    Unpacked large = Normalised(a), small = Normalised(b);
    if (MagnitudeBelow(large, small))
        std::swap(large, small);
    // The larger significand takes bits 63 to 126. Bit 127 is left for the carry of the sum, the
    // low 63 bits for what the smaller one adds below; the exponent passed on is lowered by 63 to
    // match.
    const Uint128 largeBits = Uint128{large.significand} << 63;
    const std::int64_t distance = std::int64_t{large.exponent} - small.exponent;
    // From 127 on the smaller operand lies wholly below the lowest bit, and only its being
    // non-zero counts, so capping the distance changes nothing.
    const Uint128 smallBits = AlignedWithSticky(
        small.significand, static_cast<int>(std::min<std::int64_t>(distance, 127)));
    const Uint128 sum =
        large.negative == small.negative ? largeBits + smallBits : largeBits - smallBits;
    if (sum == 0)
        return Extended(); // x - x is +0 when rounding to nearest
    return Deliver(RoundToExtended(large.negative, large.exponent - 63, sum, false));
}

} // namespace

// Rounds significand * 2^exponent, with `sticky` telling of a non-zero rest below the lowest bit.
// The significand must not be zero, since it is shifted until its top bit is set; the operations
// here deal with zero results before calling.
Rounded RoundToExtended(bool negative, std::int32_t exponent, Uint128 significand, bool sticky) {
    const int leadingZeros = LeadingZeros(significand);
    significand <<= leadingZeros;
    exponent -= leadingZeros;

    // To 64 bits with an unbounded exponent.
    std::int64_t biased = std::int64_t{exponent} + 64 + 63 + Extended::Bias;
    // The leading bit is now bit 127, worth 2^(exponent + 127), which explains the 64 + 63 above.
    // For 1 the significand is shifted by 127, the exponent becomes -127 and `biased` is exactly
    // the bias.
    const RoundedWord rounded = RoundToTopWord(significand, sticky, biased);
    if (biased >= Extended::MaxBiasedExponent)
        return {Extended::Infinity(negative), flags::Overflow | flags::Inexact};
    if (biased >= 1)
        return {Extended(negative, static_cast<std::uint16_t>(biased), rounded.kept),
                static_cast<std::uint16_t>(rounded.inexact ? flags::Inexact : 0)};

    // Tiny: rounded again from the exact value, at the place of the smallest subnormal.
    const std::int64_t shift = std::int64_t{SubnormalUnitExponent} - exponent;
    // The unrounded significand is passed, as rounding the 64-bit result a second time could go
    // wrong at a tie. With `biased` at 0 the exponent is -127 - 16383 = -16510, and the distance
    // to -16445 is 65, the least RoundSubnormal expects. All shifts from 129 on have the same
    // outcome, so they are capped there.
    return RoundSubnormal(negative, significand, sticky,
                          shift > 129 ? 129 : static_cast<int>(shift));
}

Extended general::Add(Extended a, Extended b) {
    if (a.IsUnsupported() || b.IsUnsupported())
        return Invalid();
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    NoteDenormalOperands(a, b);
    if (a.IsInfinity() || b.IsInfinity()) {
        // Infinities of opposite signs have no sum; otherwise whichever operand is infinite is the
        // result.
        if (a.IsInfinity() && b.IsInfinity() && a.IsNegative() != b.IsNegative())
            return Invalid();
        return a.IsInfinity() ? a : b;
    }
    // Only -0 + -0 gives -0; zeros of mixed signs give +0.
    if (a.IsZero() && b.IsZero())
        return Extended(a.IsNegative() && b.IsNegative(), 0, 0);
    if (a.IsZero())
        return Canonical(b);
    if (b.IsZero())
        return Canonical(a);
    return AddFinite(a, b);
}

Extended general::Subtract(Extended a, Extended b) {
    if (a.IsUnsupported() || b.IsUnsupported())
        return Invalid();
    // NaNs are handled before b is negated, because the result keeps a NaN's sign and the sign can
    // decide between two of them.
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    return Add(a, b.Negated());
}

Extended general::Multiply(Extended a, Extended b) {
    if (a.IsUnsupported() || b.IsUnsupported())
        return Invalid();
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsInfinity() || b.IsInfinity()) {
        // Zero times infinity is invalid. This is tested before any denormal operand is noted.
        if (a.IsZero() || b.IsZero())
            return Invalid();
        NoteDenormalOperands(a, b);
        return Extended::Infinity(negative);
    }
    NoteDenormalOperands(a, b);
    if (a.IsZero() || b.IsZero())
        return Extended(negative, 0, 0);
    // No normalising is needed: the product of two 64-bit significands fits 128 bits exactly, and
    // RoundToExtended shifts it into place.
    const Unpacked ua = Unpack(a), ub = Unpack(b);
    return Deliver(RoundToExtended(negative, ua.exponent + ub.exponent,
                                   Uint128{ua.significand} * ub.significand, false));
}

Extended general::Divide(Extended a, Extended b) {
    if (a.IsUnsupported() || b.IsUnsupported())
        return Invalid();
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsInfinity()) {
        if (b.IsInfinity())
            return Invalid();
        NoteDenormalOperands(a, b);
        return Extended::Infinity(negative);
    }
    if (b.IsInfinity()) {
        NoteDenormalOperands(a, b);
        return Extended(negative, 0, 0);
    }
    // Infinity divided by zero has already returned an infinity above, without the zero-divide
    // flag.
    if (b.IsZero()) {
        if (a.IsZero())
            return Invalid();
        SetStatusFlags(flags::ZeroDivide); // a denormal dividend is not noted here

        return Extended::Infinity(negative);
    }
    NoteDenormalOperands(a, b);
    if (a.IsZero())
        return Extended(negative, 0, 0);

    // With both significands normalised, one 128-by-64-bit division gives exactly 64 bits
    // of quotient; the remainder tells where the rest lies against half a unit.
    const Unpacked ua = Normalised(a), ub = Normalised(b);
    // The shift puts the quotient between 2^63 and 2^64, so it fills 64 bits and no more. For 1/3
    // the significands are 2^63 and 3 * 2^62: the first is smaller, the shift is 64, and the
    // quotient is 0xAAAAAAAAAAAAAAAA with remainder 2^63, more than half the divisor, so it rounds
    // up to end in B.
    const int up = ua.significand < ub.significand ? 64 : 63;
    const Uint128 numerator = Uint128{ua.significand} << up;
    const auto quotient = static_cast<std::uint64_t>(numerator / ub.significand);
    const auto remainder =
        static_cast<std::uint64_t>(numerator - Uint128{quotient} * ub.significand);
    // The quotient fills the top word, hence the further 64 taken off the exponent; the low word
    // only has to place the remainder below, at or above half a unit.
    return Deliver(RoundToExtended(
        negative, ua.exponent - ub.exponent - up - 64,
        (Uint128{quotient} << 64) | DroppedBitsOfRemainder(remainder, ub.significand), false));
}

// Rounds to nearest whatever the caller's setting, as no rounding mode is passed in.
Extended general::RoundToInteger(Extended x) {
    if (x.IsUnsupported())
        return Invalid();
    if (x.IsNaN())
        return PropagateNaN(x, x);
    if (!x.IsFinite() || x.IsZero())
        return x;
    NoteDenormalOperands(x, x);
    const Unpacked u = Unpack(x);
    if (u.exponent >= 0)
        return x; // already an integer
    if (u.exponent <= -65) {
        // Below 2^-1 (a subnormal's exponent is -16445): rounds to zero.
        SetStatusFlags(flags::Inexact);
        return Extended(u.negative, 0, 0);
    }
    // The shift is now 1 to 64, and the significand is widened because a 64-bit one cannot be
    // shifted by 64. For 2.5 the shift is 62: two units are kept and exactly half a unit is
    // dropped, so the tie is settled by the units being even.
    const int shift = -u.exponent;
    const Uint128 significand = u.significand;
    const Uint128 dropped = significand & ((Uint128{1} << shift) - 1);
    auto units = static_cast<std::uint64_t>(significand >> shift);
    units += RoundsUp(dropped, Uint128{1} << (shift - 1), false, (units & 1) != 0);
    if (dropped != 0)
        SetStatusFlags(flags::Inexact);
    // A result of zero keeps the sign of x: -0.5 gives -0.
    if (units == 0)
        return Extended(u.negative, 0, 0);
    const Extended magnitude = ExtendedFromInteger(units);
    return u.negative ? magnitude.Negated() : magnitude;
}

Extended general::ScaleByPowerOfTwo(Extended x, std::int32_t n) {
    if (x.IsUnsupported())
        return Invalid();
    if (x.IsNaN())
        return PropagateNaN(x, x);
    if (!x.IsFinite() || x.IsZero())
        return x;
    NoteDenormalOperands(x, x);
    // Beyond +-70000 any finite value over- or underflows all the same.
    const std::int32_t scale = n > 70000 ? 70000 : n < -70000 ? -70000 : n;
    const Unpacked u = Unpack(x);
    // Scaling changes only the exponent, so bits can be lost only where the result is subnormal.
    return Deliver(RoundToExtended(u.negative, u.exponent + scale, u.significand, false));
}

// Every double has an exact extended value, so nothing here rounds.
Extended general::Widen(double value) {
    const DoubleBits d = DoubleBits::Of(value);
    const bool negative = d.IsNegative();
    const int exponent = d.BiasedExponent();
    const std::uint64_t fraction = d.Fraction();
    if (exponent == DoubleBits::MaxBiasedExponent) {
        if (fraction == 0)
            return Extended::Infinity(negative);
        // Shifting by 11 puts the 52-bit fraction right below the integer bit, so the double's
        // quiet bit lands on the extended one and PropagateNaN can tell signalling NaNs.
        const Extended nan(negative, Extended::MaxBiasedExponent,
                           Extended::IntegerBit | (fraction << 11));
        return PropagateNaN(nan, nan);
    }
    if (exponent == 0) {
        if (fraction == 0)
            return Extended(negative, 0, 0);
        SetStatusFlags(flags::DenormalOperand);
        // A subnormal double is fraction * 2^-1074 and becomes a normal extended number. A
        // fraction of 1 is shifted by 63, and the exponent is -1074 + 63 - 63 = -1074 before the
        // bias.
        const int shift = LeadingZeros(fraction);
        return Extended(negative, static_cast<std::uint16_t>(-1074 + 63 - shift + Extended::Bias),
                        fraction << shift);
    }
    return Extended(negative,
                    static_cast<std::uint16_t>(exponent - DoubleBits::Bias + Extended::Bias),
                    Extended::IntegerBit | (fraction << 11));
}

namespace {

// Whether a value that lies strictly between two doubles (magnitudes) rounds to the larger.
bool AwayFromZero(Rounding rounding, bool negative, bool nearestRoundsUp) {
    // The decision is about magnitudes, so the directed modes depend on the sign: rounding up
    // moves a positive value away from zero but a negative one toward it.
    switch (rounding) {
    case Rounding::ToNearest:
        return nearestRoundsUp;
    case Rounding::Up:
        return !negative;
    case Rounding::Down:
        return negative;
    case Rounding::TowardZero:
        break;
    }
    return false;
}

double DoubleFromBits(std::uint64_t bits) {
    return DoubleBits(bits).Value();
}

} // namespace

double general::Narrow(Extended x, Rounding rounding) {
    const std::uint64_t sign = x.IsNegative() ? DoubleBits::SignBit : 0;
    if (x.IsUnsupported()) {
        SetStatusFlags(flags::InvalidOperation);
        // A negative quiet NaN with no other fraction bit set, the indefinite value of a double.
        return DoubleFromBits(DoubleBits::SignBit | DoubleBits::InfinityBits |
                              (std::uint64_t{1} << 51));
    }
    if (x.IsNaN()) {
        if (x.IsSignallingNaN())
            SetStatusFlags(flags::InvalidOperation);
        // The left shift pushes out the integer bit, and the right shift leaves the top 52
        // fraction bits; the lowest 11 bits of the payload are lost.
        return DoubleFromBits(sign | DoubleBits::InfinityBits | (std::uint64_t{1} << 51) |
                              ((x.Significand() << 1) >> 12));
    }
    if (x.IsInfinity())
        return DoubleFromBits(sign | DoubleBits::InfinityBits);
    if (x.IsZero())
        return DoubleFromBits(sign);

    const Unpacked u = Normalised(x);
    const bool negative = u.negative;
    // To 53 bits with an unbounded exponent.
    std::uint64_t kept = u.significand >> 11;
    const std::uint64_t dropped = u.significand & 0x7FF;
    // `kept` has its leading bit at 52 and a scale of 2^(exponent + 11). For 1.0 the exponent is
    // -63, giving -63 + 11 + 52 + 1023 = 1023.
    std::int64_t biased = std::int64_t{u.exponent} + 11 + 52 + DoubleBits::Bias;
    if (dropped != 0 &&
        AwayFromZero(rounding, negative,
                     RoundsUp<std::uint64_t>(dropped, 0x400, false, (kept & 1) != 0))) {
        // Only a significand of 53 ones carries over; 2^53 is then halved without loss and the
        // exponent takes up the factor of two.
        if (++kept == (std::uint64_t{1} << 53)) {
            kept >>= 1;
            ++biased;
        }
    }
    if (biased >= DoubleBits::MaxBiasedExponent) {
        SetStatusFlags(flags::Overflow | flags::Inexact);
        // Rounding to nearest takes an overflow to infinity. A directed mode that points toward
        // zero for this sign stops at the largest finite double.
        const bool toInfinity = AwayFromZero(rounding, negative, true);
        return DoubleFromBits(
            sign | (toInfinity ? DoubleBits::InfinityBits : DoubleBits::LargestFiniteBits));
    }
    // Tested after rounding, so a value just under 2^-1022 that rounds up to it counts as normal
    // and raises no underflow.
    if (biased >= 1) {
        if (dropped != 0)
            SetStatusFlags(flags::Inexact);
        return DoubleFromBits(sign |
                              (static_cast<std::uint64_t>(biased) << DoubleBits::FractionBits) |
                              (kept & DoubleBits::FractionMask));
    }

    // Tiny: rounded again from the exact value, at the place of the smallest subnormal.
    const std::int64_t shift = -1074 - std::int64_t{u.exponent};
    // These defaults hold for shifts above 64, where the value is below half the smallest
    // subnormal: nearest gives zero, but a directed mode may still give one unit. In this branch
    // the shift is at least 12, so shift - 1 below is never negative.
    std::uint64_t units = 0;
    bool inexact = true;
    bool nearestUp = false;
    if (shift <= 64) {
        const Uint128 significand = u.significand;
        const Uint128 droppedBits = significand & ((Uint128{1} << static_cast<int>(shift)) - 1);
        units = static_cast<std::uint64_t>(significand >> static_cast<int>(shift));
        inexact = droppedBits != 0;
        nearestUp = RoundsUp(droppedBits, Uint128{1} << static_cast<int>(shift - 1), false,
                             (units & 1) != 0);
    }
    if (inexact) {
        units += AwayFromZero(rounding, negative, nearestUp);
        SetStatusFlags(flags::Underflow | flags::Inexact);
    }
    return DoubleFromBits(sign | units); // 2^52 units is the smallest normal, as it should be
}

// Takes the magnitude of a value that is already an integer: the sign is ignored, so -3 gives 3.
std::uint64_t general::IntegralToUint64(Extended integral) {
    if (integral.IsZero())
        return 0;
    const Unpacked u = Unpack(integral);
    if (integral.IsUnsupported() || !integral.IsFinite() || u.exponent > 0) {
        SetStatusFlags(flags::InvalidOperation);
        return TopBit; // the integer indefinite
    }
    // 5.0 has the significand 5 * 2^61 and the exponent -61, so shifting right by 61 gives 5.
    // Shifting 64 bits by 64 or more is undefined, hence the separate zero.
    return u.exponent == 0 ? u.significand : u.exponent <= -64 ? 0 : u.significand >> -u.exponent;
}

namespace {

// The magnitude's encoding with a subnormal's exponent read as 1, as its value has it:
// orders as the magnitude does, pseudo-denormals included.
Uint128 ValueKey(Extended x) {
    const unsigned biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
    return (Uint128{biased} << 64) | x.Significand();
}

} // namespace

Ordering Compare(Extended a, Extended b) {
    if (a.IsUnsupported() || b.IsUnsupported()) {
        SetStatusFlags(flags::InvalidOperation);
        return Ordering::Unordered;
    }
    if (a.IsNaN() || b.IsNaN()) {
        // A quiet NaN makes the result unordered without raising a flag.
        if (a.IsSignallingNaN() || b.IsSignallingNaN())
            SetStatusFlags(flags::InvalidOperation);
        return Ordering::Unordered;
    }
    NoteDenormalOperands(a, b);
    // Zeros are settled before the signs are looked at, so that +0 equals -0.
    if (a.IsZero() && b.IsZero())
        return Ordering::Equal;
    if (a.IsNegative() != b.IsNegative())
        return a.IsNegative() ? Ordering::Less : Ordering::Greater;
    const Uint128 ka = ValueKey(a), kb = ValueKey(b);
    if (ka == kb)
        return Ordering::Equal;
    // The signs are equal here, and for negative values the order of the magnitudes is reversed:
    // for -3 and -2, ka < kb is false, a is negative, and so a is below.
    const bool aBelow = (ka < kb) != a.IsNegative();
    return aBelow ? Ordering::Less : Ordering::Greater;
}

} // namespace vantrel
