#pragma once

// A double's fields, read from and written to its bits: one sign bit, an 11-bit exponent
// biased by 1023 (0 for zeros and subnormals, 0x7FF for infinities and NaNs) and a 52-bit
// fraction below an implicit integer bit.

#include <cstdint>
#include <cstring>

namespace vantrel {

class DoubleBits {
public:
    static constexpr int Bias = 1023;
    static constexpr int MaxBiasedExponent = 0x7FF; // infinities and NaNs
    static constexpr int FractionBits = 52;
    static constexpr std::uint64_t SignBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << FractionBits;
    static constexpr std::uint64_t FractionMask = IntegerBit - 1;
    static constexpr std::uint64_t InfinityBits = std::uint64_t{MaxBiasedExponent} << FractionBits;
    static constexpr std::uint64_t LargestFiniteBits = InfinityBits - 1;

    constexpr explicit DoubleBits(std::uint64_t bits) : bits_(bits) {}
    static DoubleBits Of(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return DoubleBits(bits);
    }

    constexpr std::uint64_t Bits() const { return bits_; }
    double Value() const {
        double value;
        std::memcpy(&value, &bits_, sizeof value);
        return value;
    }

    constexpr bool IsNegative() const { return (bits_ & SignBit) != 0; }
    constexpr int BiasedExponent() const {
        return static_cast<int>((bits_ >> FractionBits) & MaxBiasedExponent);
    }
    constexpr std::uint64_t Fraction() const { return bits_ & FractionMask; }
    // Neither zero, subnormal, infinite nor NaN.
    constexpr bool IsNormal() const {
        return BiasedExponent() != 0 && BiasedExponent() != MaxBiasedExponent;
    }

private:
    std::uint64_t bits_;
};

} // namespace vantrel
