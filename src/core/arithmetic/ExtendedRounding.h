#pragma once

// The one rounding step behind every operation of the extended arithmetic, for the code
// that builds extended results from exact integers of its own: RoundToExtended rounds
// once to a 64-bit significand (RoundToTopWord), then places the result in the exponent
// range, as infinity, a normal, a subnormal or zero. The inline operations' common case
// (ExtendedNormal.h) takes the same RoundToTopWord for results it knows to stay normal.

#include "core/arithmetic/Extended.h"

namespace vantrel {

// A rounded result and the conditions its rounding met.
struct Rounded {
    Extended value;
    std::uint16_t conditions;
};

// Rounds (-1)^negative * (significand + s) * 2^exponent to the extended format, where s is
// 0 when `sticky` is false and some amount strictly between 0 and 1 when it is true. The
// significand is not zero. Gives infinity beyond the range and a subnormal or zero below
// it, with the conditions as the contract of Extended.h says.
Rounded RoundToExtended(bool negative, std::int32_t exponent, Uint128 significand, bool sticky);

// Exponent of the unit in the last place of a subnormal: 2^-16445.
inline constexpr std::int32_t SubnormalUnitExponent = 1 - Extended::Bias - 63;

// A finite value as significand * 2^exponent, the significand as stored (a subnormal's is
// not normalised).
struct Unpacked {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

inline Unpacked Unpack(Extended x) {
    const int biased = x.BiasedExponent();
    return {x.IsNegative(), (biased == 0 ? 1 : biased) - Extended::Bias - 63, x.Significand()};
}

// A finite non-zero value unpacked, its significand moved up until its integer bit is set.
inline Unpacked Normalised(Extended x) {
    Unpacked u = Unpack(x);
    const int shift = LeadingZeros(u.significand);
    u.significand <<= shift;
    u.exponent -= shift;
    return u;
}

} // namespace vantrel
