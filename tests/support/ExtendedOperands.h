#pragma once

// Seeded random extended values of every kind for the tests of the arithmetic: normals
// across the whole range and clustered near its ends, near one and near each other,
// subnormals, zeros, infinities and NaNs.

#include "core/arithmetic/Extended.h"

#include <cstdint>
#include <random>

namespace vantrel::testing {

class ExtendedOperands {
public:
    explicit ExtendedOperands(std::uint64_t seed) : random_(seed) {}

    Extended Any() {
        const bool negative = Bit();
        switch (Below(16)) {
        case 0:
            return Extended(negative, 0, 0);
        case 1:
            return Extended::Infinity(negative);
        case 2: // a NaN, quiet or signalling
            return Extended(negative, Extended::MaxBiasedExponent,
                            Extended::IntegerBit | (Next() >> 1 | 1));
        case 3: // subnormal
            return Extended(negative, 0, Next() >> (1 + Below(63)));
        case 4: // near the bottom of the normal range
            return Extended(negative, static_cast<std::uint16_t>(1 + Below(80)), Significand());
        case 5: // near the top
            return Extended(negative, static_cast<std::uint16_t>(0x7FFE - Below(80)),
                            Significand());
        case 6: // short significands, so that exact results and ties occur
            return Extended(negative, Exponent(16383, 70),
                            Extended::IntegerBit | (Next() >> Below(64) << Below(64) >> 1));
        case 7: // near one
            return Extended(negative, Exponent(16383, 3),
                            Bit() ? Extended::IntegerBit | Below(16)
                                  : ~std::uint64_t{0} - Below(16));
        default:
            return Extended(negative, Exponent(16383, Bit() ? 100 : 16000), Significand());
        }
    }

    // A second operand close in magnitude to the first, for cancellation and ties.
    Extended Near(Extended x) {
        if (!x.IsFinite() || x.BiasedExponent() < 2)
            return Any();
        const auto exponent = static_cast<std::uint16_t>(x.BiasedExponent() - 1 + Below(3));
        std::uint64_t significand = x.Significand() + (Next() >> (Below(64) | 1)) - Below(3);
        significand |= Extended::IntegerBit;
        if (exponent == 0 || exponent >= Extended::MaxBiasedExponent)
            return x;
        return Extended(Bit(), exponent, significand);
    }

    bool Bit() { return (Next() & 1) != 0; }
    std::uint64_t Next() { return random_(); }
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }

private:
    std::uint64_t Significand() { return Extended::IntegerBit | Next(); }
    std::uint16_t Exponent(int centre, int spread) {
        const auto offset = static_cast<int>(Below(2 * static_cast<std::uint64_t>(spread) + 1));
        int exponent = centre - spread + offset;
        if (exponent < 1)
            exponent = 1;
        if (exponent > 0x7FFE)
            exponent = 0x7FFE;
        return static_cast<std::uint16_t>(exponent);
    }
    std::mt19937_64 random_;
};

} // namespace vantrel::testing
