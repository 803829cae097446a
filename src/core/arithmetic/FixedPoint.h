#pragma once

// Fixed-point arithmetic for the fast paths of the exponential and the logarithm: unsigned
// integers of 64 and 128 bits read as a value times 2^k, the scale k kept by the caller in
// each step. Every product here is truncated (rounded down), so it is off by less than one
// unit of its own result; the callers count those units in their error bounds.

#include "core/arithmetic/Extended.h"

namespace vantrel::fixed {

using Int128 = vantrel::Int128;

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

// floor(a * b / 2^128).
inline Uint128 MultiplyHigh(Uint128 a, Uint128 b) {
    return MultiplyFull(a, b).high;
}

// floor(a * b / 2^64) for a 64-bit a; it fits when a * b < 2^192.
inline Uint128 MultiplyByWord(std::uint64_t a, Uint128 b) {
    const Uint128 low = Uint128{a} * static_cast<std::uint64_t>(b);
    const Uint128 high = Uint128{a} * static_cast<std::uint64_t>(b >> 64);
    return high + (low >> 64);
}

// floor(x / 2^n) for any n >= 0: zero from 128 on.
inline Uint128 ShiftRight(Uint128 x, int n) {
    return n < 128 ? x >> n : 0;
}

inline Uint128 Magnitude(Int128 v) {
    return v < 0 ? -static_cast<Uint128>(v) : static_cast<Uint128>(v);
}

// v with the sign of a negative flag, for a magnitude below 2^127.
inline Int128 Signed(bool negative, Uint128 magnitude) {
    const auto v = static_cast<Int128>(magnitude);
    return negative ? -v : v;
}

// round(numerator * 2^scale / denominator), for exact rational coefficients.
constexpr Uint128 Ratio(std::uint64_t numerator, std::uint64_t denominator, int scale) {
    return ((Uint128{numerator} << scale) + denominator / 2) / denominator;
}

} // namespace vantrel::fixed
