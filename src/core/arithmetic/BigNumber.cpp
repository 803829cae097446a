/*
 * Exact unsigned integers of any length, held as vectors of 64-bit limbs, and signed numbers of
 * the form integer times power of two built on them. Every BigNumber result is trimmed, so zero is
 * the empty vector and a longer vector is a larger number, which IsZero, BitLength and Compare
 * rely on. Dyadic sums and comparisons bring both magnitudes to the smaller exponent by exact left
 * shifts and then work on plain integers; products need no such step. Only ShiftedRight can lose
 * bits.
 */
#include "core/arithmetic/BigNumber.h"

#include "core/arithmetic/ExtendedRounding.h"

#include <algorithm>

namespace vantrel {

BigNumber::BigNumber(Uint128 value) {
    limbs_ = {static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64)};
    Trim();
}

void BigNumber::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

std::int64_t BigNumber::BitLength() const {
    if (limbs_.empty())
        return 0;
    // Trim keeps the top limb non-zero, so only its leading zeros need discounting: limbs {0, 1}
    // give 128 - 63 = 65.
    return 64 * static_cast<std::int64_t>(limbs_.size()) - LeadingZeros(limbs_.back());
}

Uint128 BigNumber::Low128() const {
    const Uint128 low = limbs_.empty() ? 0 : limbs_[0];
    const Uint128 high = limbs_.size() < 2 ? 0 : limbs_[1];
    return (high << 64) | low;
}

BigNumber BigNumber::ShiftedLeft(std::int64_t bits) const {
    if (IsZero())
        return *this;
    // `bits` must not be negative; Align meets this by subtracting the smaller exponent.
    const auto limbShift = static_cast<std::size_t>(bits / 64);
    const int bitShift = static_cast<int>(bits % 64);
    BigNumber result;
    result.limbs_.assign(limbShift, 0);
    std::uint64_t carry = 0;
    for (std::uint64_t limb : limbs_) {
        result.limbs_.push_back(bitShift == 0 ? limb : (limb << bitShift) | carry);
        // Shifting a 64-bit limb by 64 is undefined, so whole-limb shifts take their own branch
        // and carry nothing.
        carry = bitShift == 0 ? 0 : limb >> (64 - bitShift);
    }
    result.limbs_.push_back(carry);
    result.Trim();
    return result;
}

BigNumber BigNumber::ShiftedRight(std::int64_t bits, bool roundUp) const {
    const auto limbShift = static_cast<std::size_t>(bits / 64);
    const int bitShift = static_cast<int>(bits % 64);
    bool lost = false;
    for (std::size_t i = 0; i < std::min(limbShift, limbs_.size()); ++i)
        lost = lost || limbs_[i] != 0;
    BigNumber result;
    for (std::size_t i = limbShift; i < limbs_.size(); ++i) {
        const std::uint64_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
        result.limbs_.push_back(
            bitShift == 0 ? limbs_[i] : (limbs_[i] >> bitShift) | (next << (64 - bitShift)));
    }
    if (bitShift != 0 && limbShift < limbs_.size())
        lost = lost || (limbs_[limbShift] & ((std::uint64_t{1} << bitShift) - 1)) != 0;
    result.Trim();
    // 5 shifted right by 1 is 2 with a set bit lost, so rounding up gives 3; a non-zero number
    // shifted out entirely gives 1.
    if (roundUp && lost)
        result = result + BigNumber(1);
    return result;
}

BigNumber operator+(const BigNumber& a, const BigNumber& b) {
    BigNumber result;
    const std::size_t size = std::max(a.limbs_.size(), b.limbs_.size());
    Uint128 carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
        carry += i < a.limbs_.size() ? a.limbs_[i] : 0;
        carry += i < b.limbs_.size() ? b.limbs_[i] : 0;
        result.limbs_.push_back(static_cast<std::uint64_t>(carry));
        carry >>= 64;
    }
    result.limbs_.push_back(static_cast<std::uint64_t>(carry));
    result.Trim();
    return result;
}

BigNumber operator-(const BigNumber& a, const BigNumber& b) {
    BigNumber result;
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        const std::uint64_t subtrahend = i < b.limbs_.size() ? b.limbs_[i] : 0;
        const std::uint64_t difference = a.limbs_[i] - subtrahend - borrow;
        // With equal limbs a pending borrow still makes the difference wrap, so it has to be
        // passed on. As a >= b, no borrow is left after the top limb.
        borrow = (a.limbs_[i] < subtrahend || (a.limbs_[i] == subtrahend && borrow)) ? 1 : 0;
        result.limbs_.push_back(difference);
    }
    result.Trim();
    return result;
}

BigNumber operator*(const BigNumber& a, const BigNumber& b) {
    BigNumber result;
    if (a.IsZero() || b.IsZero())
        return result;
    result.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        Uint128 carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            // Product, old limb and carry at their largest just fit: (2^64 - 1)^2 + 2 (2^64 - 1) =
            // 2^128 - 1.
            carry += Uint128{a.limbs_[i]} * b.limbs_[j] + result.limbs_[i + j];
            result.limbs_[i + j] = static_cast<std::uint64_t>(carry);
            carry >>= 64;
        }
        // Earlier rows reached only as far as the limb below, so this one is still zero and can be
        // assigned.
        result.limbs_[i + b.limbs_.size()] = static_cast<std::uint64_t>(carry);
    }
    result.Trim();
    return result;
}

int Compare(const BigNumber& a, const BigNumber& b) {
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

Dyadic Dyadic::FromInteger(std::int64_t value) {
    // Negated as an unsigned 128-bit number, so that -2^63 gives 2^63 without signed overflow.
    const Uint128 magnitude =
        value < 0 ? Uint128{0} - static_cast<Uint128>(value) : static_cast<Uint128>(value);
    return {value < 0, BigNumber(static_cast<std::uint64_t>(magnitude)), 0};
}

Dyadic Dyadic::FromExtended(Extended x) {
    if (x.IsZero())
        return {};
    const Unpacked u = Unpack(x);
    return {u.negative, BigNumber(u.significand), u.exponent};
}

namespace {

// Both magnitudes over the smaller exponent of the two.
struct Aligned {
    BigNumber a, b;
    std::int64_t exponent;
};

// 3 * 2^2 and 5 * 2^0 become 12 and 5 over exponent 0. The shifted magnitude grows with the
// distance between the exponents.
Aligned Align(const Dyadic& a, const Dyadic& b) {
    const std::int64_t exponent = std::min(a.exponent, b.exponent);
    return {a.magnitude.ShiftedLeft(a.exponent - exponent),
            b.magnitude.ShiftedLeft(b.exponent - exponent), exponent};
}

} // namespace

Dyadic operator+(const Dyadic& a, const Dyadic& b) {
    Aligned aligned = Align(a, b);
    if (a.negative == b.negative)
        return {a.negative, aligned.a + aligned.b, aligned.exponent};
    // BigNumber's subtraction needs the larger operand first, and the result takes that operand's
    // sign. Equal magnitudes give a zero that keeps a's sign, which Compare ignores.
    if (Compare(aligned.a, aligned.b) >= 0)
        return {a.negative, aligned.a - aligned.b, aligned.exponent};
    return {b.negative, aligned.b - aligned.a, aligned.exponent};
}

Dyadic operator-(const Dyadic& a, const Dyadic& b) {
    Dyadic negated = b;
    negated.negative = !negated.negative;
    return a + negated;
}

Dyadic operator*(const Dyadic& a, const Dyadic& b) {
    return {a.negative != b.negative, a.magnitude * b.magnitude, a.exponent + b.exponent};
}

int Compare(const Dyadic& a, const Dyadic& b) {
    const bool aZero = a.magnitude.IsZero(), bZero = b.magnitude.IsZero();
    const int aSign = aZero ? 0 : a.negative ? -1 : 1;
    const int bSign = bZero ? 0 : b.negative ? -1 : 1;
    if (aSign != bSign)
        return aSign < bSign ? -1 : 1;
    if (aSign == 0)
        return 0;
    const Aligned aligned = Align(a, b);
    const int magnitudes = Compare(aligned.a, aligned.b);
    // Of two negative numbers the one with the larger magnitude is the smaller.
    return aSign > 0 ? magnitudes : -magnitudes;
}

} // namespace vantrel
