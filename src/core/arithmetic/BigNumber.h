#pragma once

// Unsigned integers of any length and signed dyadic numbers (an integer times a power of
// two) built on them: the exact arithmetic of the slow path that settles the rare
// results of the exponential and the logarithm that the fast paths cannot decide. Plain
// schoolbook methods, written to be obviously right, not fast: on random arguments the
// slow path runs about once in 2^45 calls. Arguments that lie next to a rounding boundary
// by construction take it far more often: of the 524,224 logarithm arguments
// 2^e (1 + k 2^-63) and 2^e (1 - (2k - 1) 2^-64), -16 <= e < 16, 1 <= k < 8192, 382 do.

#include "core/arithmetic/Extended.h"

#include <cstdint>
#include <vector>

namespace vantrel {

class BigNumber {
public:
    BigNumber() = default;
    explicit BigNumber(Uint128 value);

    bool IsZero() const { return limbs_.empty(); }
    std::int64_t BitLength() const;
    // The lowest 128 bits.
    Uint128 Low128() const;

    BigNumber ShiftedLeft(std::int64_t bits) const;
    // Shifted right, rounded down, or up when `roundUp` and a dropped bit was set.
    BigNumber ShiftedRight(std::int64_t bits, bool roundUp) const;

    friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
    // a - b for a >= b.
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
    friend int Compare(const BigNumber& a, const BigNumber& b);

private:
    void Trim();
    std::vector<std::uint64_t> limbs_; // least significant first, no leading zero limb
};

// (-1)^negative * magnitude * 2^exponent, exactly.
struct Dyadic {
    bool negative = false;
    BigNumber magnitude;
    std::int64_t exponent = 0;

    static Dyadic FromInteger(std::int64_t value);
    // A finite extended value.
    static Dyadic FromExtended(Extended x);
};

Dyadic operator+(const Dyadic& a, const Dyadic& b);
Dyadic operator-(const Dyadic& a, const Dyadic& b);
Dyadic operator*(const Dyadic& a, const Dyadic& b);
// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const Dyadic& a, const Dyadic& b);

} // namespace vantrel
