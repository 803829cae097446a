#pragma once

// Fixed-point numbers of 128 bits for the fast paths of the exponential and the logarithm:
// a signed value v held as the integer v * 2^126, so that values below 2 in magnitude fit.
// A product is truncated toward zero, so each product is off by less than one unit 2^-126.

#include "Extended.h"

namespace vantrel::fixed {

__extension__ typedef __int128 Int128;

inline constexpr int FractionBits = 126;

struct Product256 {
    Uint128 high;
    Uint128 low;
};

// The full 256-bit product of two 128-bit unsigned integers.
inline Product256 MultiplyFull(Uint128 a, Uint128 b) {
    const auto a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
    const auto b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
    const Uint128 p00 = Uint128{a0} * b0, p01 = Uint128{a0} * b1;
    const Uint128 p10 = Uint128{a1} * b0, p11 = Uint128{a1} * b1;
    const Uint128 middle =
        (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64),
            (middle << 64) | static_cast<std::uint64_t>(p00)};
}

// a * b / 2^shift for 0 < shift < 128, truncated; the result must fit in 128 bits.
inline Uint128 MultiplyShifted(Uint128 a, Uint128 b, int shift) {
    const Product256 p = MultiplyFull(a, b);
    return (p.high << (128 - shift)) | (p.low >> shift);
}

inline Uint128 Magnitude(Int128 v) {
    return v < 0 ? -static_cast<Uint128>(v) : static_cast<Uint128>(v);
}

// a * b in the fixed-point format, for |a * b| < 2.
inline Int128 Multiply(Int128 a, Int128 b) {
    const auto magnitude =
        static_cast<Int128>(MultiplyShifted(Magnitude(a), Magnitude(b), FractionBits));
    return (a < 0) != (b < 0) ? -magnitude : magnitude;
}

// round(numerator * 2^126 / denominator), for the exact coefficients of the series.
constexpr Int128 Ratio(Int128 numerator, Int128 denominator) {
    const Uint128 scaled = (static_cast<Uint128>(numerator < 0 ? -numerator : numerator) << 126);
    const auto magnitude = static_cast<Int128>((scaled + static_cast<Uint128>(denominator) / 2) /
                                               static_cast<Uint128>(denominator));
    return numerator < 0 ? -magnitude : magnitude;
}

} // namespace vantrel::fixed
