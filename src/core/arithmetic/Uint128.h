#pragma once

// The 128-bit unsigned integer the arithmetic forms its exact results in, and the count of
// leading zero bits that normalises them.

#include <cstdint>

#ifndef __SIZEOF_INT128__
#error "The extended arithmetic needs unsigned __int128 (GCC or Clang on a 64-bit target)."
#endif

namespace vantrel {

__extension__ typedef unsigned __int128 Uint128;

// The zero bits above the highest one bit; the value is not zero.
inline int LeadingZeros(std::uint64_t value) {
    return __builtin_clzll(value);
}

inline int LeadingZeros(Uint128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? LeadingZeros(high) : 64 + LeadingZeros(static_cast<std::uint64_t>(value));
}

} // namespace vantrel
