#pragma once

// 128-bit integers made of two 64-bit halves, for compilers that have no __int128 (every
// 32-bit target): unsigned and two's-complement signed, with the operators and the
// conversions the arithmetic uses, each giving exactly what the built-in types give (the
// unsigned ones modulo 2^128, the signed right shift arithmetic). Uint128.h chooses them
// on such targets; the option VANTREL_PORTABLE_INT128 chooses them everywhere, so that
// they are tested on every build machine.

#include <cstdint>
#include <type_traits>

namespace vantrel::portable {

class Int128;

class Uint128 {
public:
    constexpr Uint128() = default;
    // Any integer, converted as to unsigned __int128: a negative one sign-extended.
    template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer>>>
    constexpr Uint128(Integer value) // NOLINT: implicit, as for a built-in integer
        : high_(value < Integer{0} ? ~std::uint64_t{0} : 0),
          low_(static_cast<std::uint64_t>(value)) {}
    constexpr explicit Uint128(Int128 value);
    static constexpr Uint128 FromHalves(std::uint64_t high, std::uint64_t low) {
        Uint128 value;
        value.high_ = high;
        value.low_ = low;
        return value;
    }

    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }

    // The low bits, as a cast of the built-in type gives them.
    template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer>>>
    constexpr explicit operator Integer() const {
        if constexpr (std::is_same_v<Integer, bool>)
            return (high_ | low_) != 0;
        else
            return static_cast<Integer>(low_);
    }

    friend constexpr Uint128 operator+(Uint128 a, Uint128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr Uint128 operator-(Uint128 a, Uint128 b) {
        return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    constexpr Uint128 operator-() const { return Uint128{} - *this; }
    constexpr Uint128 operator~() const { return FromHalves(~high_, ~low_); }
    friend constexpr Uint128 operator*(Uint128 a, Uint128 b) {
        Uint128 product = MultiplyHalves(a.low_, b.low_);
        product.high_ += a.high_ * b.low_ + a.low_ * b.high_;
        return product;
    }
    friend constexpr Uint128 operator/(Uint128 a, Uint128 b);
    friend constexpr Uint128 operator%(Uint128 a, Uint128 b);

    friend constexpr Uint128 operator&(Uint128 a, Uint128 b) {
        return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr Uint128 operator|(Uint128 a, Uint128 b) {
        return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr Uint128 operator^(Uint128 a, Uint128 b) {
        return FromHalves(a.high_ ^ b.high_, a.low_ ^ b.low_);
    }
    // Shifts by 0 to 127 places, as the built-in type allows.
    friend constexpr Uint128 operator<<(Uint128 a, int n) {
        if (n == 0)
            return a;
        if (n >= 64)
            return FromHalves(a.low_ << (n - 64), 0);
        return FromHalves((a.high_ << n) | (a.low_ >> (64 - n)), a.low_ << n);
    }
    friend constexpr Uint128 operator>>(Uint128 a, int n) {
        if (n == 0)
            return a;
        if (n >= 64)
            return FromHalves(0, a.high_ >> (n - 64));
        return FromHalves(a.high_ >> n, (a.low_ >> n) | (a.high_ << (64 - n)));
    }

    friend constexpr bool operator==(Uint128 a, Uint128 b) {
        return a.high_ == b.high_ && a.low_ == b.low_;
    }
    friend constexpr bool operator!=(Uint128 a, Uint128 b) { return !(a == b); }
    friend constexpr bool operator<(Uint128 a, Uint128 b) {
        return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
    }
    friend constexpr bool operator>(Uint128 a, Uint128 b) { return b < a; }
    friend constexpr bool operator<=(Uint128 a, Uint128 b) { return !(b < a); }
    friend constexpr bool operator>=(Uint128 a, Uint128 b) { return !(a < b); }
    constexpr bool operator!() const { return (high_ | low_) == 0; }

    constexpr Uint128& operator+=(Uint128 b) { return *this = *this + b; }
    constexpr Uint128& operator-=(Uint128 b) { return *this = *this - b; }
    constexpr Uint128& operator*=(Uint128 b) { return *this = *this * b; }
    constexpr Uint128& operator/=(Uint128 b) { return *this = *this / b; }
    constexpr Uint128& operator&=(Uint128 b) { return *this = *this & b; }
    constexpr Uint128& operator|=(Uint128 b) { return *this = *this | b; }
    constexpr Uint128& operator<<=(int n) { return *this = *this << n; }
    constexpr Uint128& operator>>=(int n) { return *this = *this >> n; }

private:
    // a * b in full, from four products of 32-bit halves.
    static constexpr Uint128 MultiplyHalves(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
        const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
        return FromHalves(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                          (middle << 32) | (p00 & 0xFFFFFFFF));
    }

    friend constexpr int BitLength(Uint128 a) {
        int length = 0;
        for (std::uint64_t word = a.high_ != 0 ? a.high_ : a.low_; word != 0; word >>= 1)
            ++length;
        return a.high_ != 0 ? 64 + length : length;
    }

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

struct QuotientAndRemainder {
    Uint128 quotient;
    Uint128 remainder;
};

// Schoolbook binary division, one quotient bit a step from the divisor's highest
// alignment under the dividend. The divisor is not zero.
constexpr QuotientAndRemainder DivideWithRemainder(Uint128 a, Uint128 b) {
    Uint128 quotient;
    if (a < b)
        return {quotient, a};
    const int shift = BitLength(a) - BitLength(b);
    Uint128 divisor = b << shift;
    for (int bit = shift; bit >= 0; --bit) {
        if (a >= divisor) {
            a -= divisor;
            quotient |= Uint128(1) << bit;
        }
        divisor >>= 1;
    }
    return {quotient, a};
}

constexpr Uint128 operator/(Uint128 a, Uint128 b) {
    return DivideWithRemainder(a, b).quotient;
}
constexpr Uint128 operator%(Uint128 a, Uint128 b) {
    return DivideWithRemainder(a, b).remainder;
}

class Int128 {
public:
    constexpr Int128() = default;
    template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer>>>
    constexpr Int128(Integer value) : bits_(value) {} // NOLINT: implicit, as for a built-in
    constexpr explicit Int128(Uint128 bits) : bits_(bits) {}

    template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer>>>
    constexpr explicit operator Integer() const {
        return static_cast<Integer>(bits_);
    }
    constexpr Uint128 Bits() const { return bits_; }
    constexpr bool IsNegative() const { return (bits_.High() >> 63) != 0; }

    friend constexpr Int128 operator+(Int128 a, Int128 b) { return Int128(a.bits_ + b.bits_); }
    friend constexpr Int128 operator-(Int128 a, Int128 b) { return Int128(a.bits_ - b.bits_); }
    constexpr Int128 operator-() const { return Int128(-bits_); }
    // Two's complement: the low 128 bits of the product are the same signed or not.
    friend constexpr Int128 operator*(Int128 a, Int128 b) { return Int128(a.bits_ * b.bits_); }
    friend constexpr Int128 operator<<(Int128 a, int n) { return Int128(a.bits_ << n); }
    // Arithmetic: the sign fills the places vacated, as GCC and Clang do.
    friend constexpr Int128 operator>>(Int128 a, int n) {
        const Uint128 shifted = a.bits_ >> n;
        if (!a.IsNegative() || n == 0)
            return Int128(shifted);
        return Int128(shifted | ~(~Uint128{} >> n));
    }
    friend constexpr Int128 operator&(Int128 a, Int128 b) { return Int128(a.bits_ & b.bits_); }
    friend constexpr Int128 operator|(Int128 a, Int128 b) { return Int128(a.bits_ | b.bits_); }

    friend constexpr bool operator==(Int128 a, Int128 b) { return a.bits_ == b.bits_; }
    friend constexpr bool operator!=(Int128 a, Int128 b) { return a.bits_ != b.bits_; }
    friend constexpr bool operator<(Int128 a, Int128 b) {
        if (a.IsNegative() != b.IsNegative())
            return a.IsNegative();
        return a.bits_ < b.bits_;
    }
    friend constexpr bool operator>(Int128 a, Int128 b) { return b < a; }
    friend constexpr bool operator<=(Int128 a, Int128 b) { return !(b < a); }
    friend constexpr bool operator>=(Int128 a, Int128 b) { return !(a < b); }

    constexpr Int128& operator+=(Int128 b) { return *this = *this + b; }
    constexpr Int128& operator-=(Int128 b) { return *this = *this - b; }

private:
    Uint128 bits_;
};

constexpr Uint128::Uint128(Int128 value) : Uint128(value.Bits()) {}

} // namespace vantrel::portable
