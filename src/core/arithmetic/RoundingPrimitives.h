#pragma once

// The integer steps that every rounding of the arithmetic is made of: whether the bits
// dropped below the last kept one round it up (to nearest, ties to even), the carry of a
// rounding up out of a full significand, and the alignment of a smaller operand below a
// larger one with what it loses kept as a sticky bit. Each rounding in the arithmetic, and
// in the conversions that hold to its steps in integers, is written with these.

#include "core/arithmetic/Uint128.h"

#include <cstdint>

namespace vantrel {

// The top bit of a 64-bit significand: its integer bit, and half a unit of the last kept
// bit when the dropped bits are the low 64 of 128.
inline constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;

// Whether dropping `dropped` below the last kept bit rounds that bit up, to nearest with
// ties to even: `half` is the weight of half a unit of the last kept bit, and `sticky`
// stands for further non-zero bits below `dropped`.
template <typename Bits>
constexpr bool RoundsUp(Bits dropped, Bits half, bool sticky, bool lastKeptBitIsOdd) {
    return dropped > half || (dropped == half && (sticky || lastKeptBitIsOdd));
}

// Adds one unit of the last place to a 64-bit significand. True when that carries out of
// its top bit: the significand is then 2^63 again, and its exponent must grow by one.
inline bool AddUnitCarries(std::uint64_t& significand) {
    if (++significand != 0)
        return false;
    significand = TopBit;
    return true;
}

// The top 64 bits of a 128-bit significand, rounded to nearest with ties to even.
struct RoundedWord {
    std::uint64_t kept;
    bool inexact; // something non-zero was dropped
};

// `sticky` stands for non-zero bits below all 128. A carry out of the top bit adds one to
// `exponent`, the exponent of the significand's last kept place.
template <typename Exponent>
inline RoundedWord RoundToTopWord(Uint128 significand, bool sticky, Exponent& exponent) {
    auto kept = static_cast<std::uint64_t>(significand >> 64);
    const auto dropped = static_cast<std::uint64_t>(significand);
    if (RoundsUp(dropped, TopBit, sticky, (kept & 1) != 0) && AddUnitCarries(kept))
        ++exponent;
    return {kept, dropped != 0 || sticky};
}

// The bits below a 64-bit quotient as the dropped word of RoundToTopWord, from the
// division's remainder: exactly half when twice the remainder is the divisor, and some
// amount above or below half as it is more or less; zero when nothing remains.
inline std::uint64_t DroppedBitsOfRemainder(std::uint64_t remainder, std::uint64_t divisor) {
    if (remainder == 0)
        return 0;
    const std::uint64_t rest = divisor - remainder; // 2r against the divisor, without overflow
    return remainder == rest ? TopBit : remainder > rest ? TopBit | 1 : 1;
}

// A non-zero significand `distance` binary places below a larger operand's, in the frame
// where the larger one stands 63 bits up in 128: significand * 2^(63 - distance). Exact
// while distance < 64, which leaves 63 bits below the larger one's last bit. Further down,
// what falls below the 128 bits is kept as one sticky bit, far below any place a sum of
// the two is rounded at; from 127 on, the sticky bit is all that is left.
inline Uint128 AlignedWithSticky(std::uint64_t significand, int distance) {
    if (distance < 64)
        return (Uint128{significand >> distance >> 1} << 64) | (significand << (63 - distance));
    if (distance < 127) {
        const int down = distance - 63;
        const bool lost = (significand & ((std::uint64_t{1} << down) - 1)) != 0;
        return (significand >> down) | (lost ? 1 : 0);
    }
    return 1;
}

} // namespace vantrel
