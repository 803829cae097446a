#pragma once

// The 128-bit integers the arithmetic forms its exact results in, and the count of leading
// zero bits that normalises them. The compiler's own where it has them (64-bit GCC and
// Clang); otherwise, or when VANTREL_PORTABLE_INT128 is defined, two 64-bit halves
// (PortableInt128.h) with the same results.

#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(VANTREL_PORTABLE_INT128)
namespace vantrel {
__extension__ typedef unsigned __int128 Uint128;
__extension__ typedef __int128 Int128;
} // namespace vantrel
#else
#include "core/arithmetic/PortableInt128.h"
namespace vantrel {
using Uint128 = portable::Uint128;
using Int128 = portable::Int128;
} // namespace vantrel
#endif

namespace vantrel {

// The zero bits above the highest one bit; the value is not zero.
inline int LeadingZeros(std::uint64_t value) {
    return __builtin_clzll(value);
}

inline int LeadingZeros(Uint128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? LeadingZeros(high) : 64 + LeadingZeros(static_cast<std::uint64_t>(value));
}

} // namespace vantrel
