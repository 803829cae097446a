/*
 * Checks the power-of-ten tables against exact integer arithmetic, then checks ScaleByPowerOfTen
 * against the tables. Each power is built in a BigNumber, rounded once to 64 bits, and compared
 * with the table entry split into the same significand and exponent form. The divisor tables are
 * checked against the entries they pair with, so they rest on the first test. The scaling tests
 * build their expected values from table entries with the extended operators, in the order the
 * steps must round.
 */
#include "core/PowersOfTen.h"

#include "CoreTestSupport.h"
#include "core/arithmetic/FixedPoint.h"

#include <cmath>

namespace vantrel::testing {
namespace {

// An unsigned big number, little-endian 32-bit limbs: just enough to hold 10^4608 exactly.
class BigNumber {
public:
    explicit BigNumber(std::uint32_t value) : limbs_{value} {}

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            // Cannot overflow: the largest limb times the largest factor plus the largest carry is
            // (2^32 - 1) * 2^32, below 2^64, so the next carry fits in 32 bits again.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        // Appending only a nonzero carry keeps the top limb nonzero for a nonzero number, which
        // BitLength needs because __builtin_clz is undefined for 0.
        if (carry)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    // Full lower limbs plus the used bits of the top one: 10^10 is 0x2540BE400, top limb 2, so 32
    // + (32 - 30) = 34.
    int BitLength() const {
        return 32 * static_cast<int>(limbs_.size() - 1) + (32 - __builtin_clz(limbs_.back()));
    }

    // The index must stay below 32 times the limb count; there is no check at the upper end.
    bool Bit(int index) const {
        if (index < 0)
            return false;
        return (limbs_[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1;
    }

    bool AnyBitBelow(int index) const {
        for (int i = 0; i < index; ++i)
            if (Bit(i))
                return true;
        return false;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// NearestExtendedPowerOfTen returns bit 63 set in every case, so equal values have equal fields
// and the fields can be compared one by one.
struct Power {
    std::uint64_t significand;
    int exponent; // value = significand * 2^exponent
};

// 10^power rounded to a 64-bit significand, to nearest with ties to even.
Power NearestExtendedPowerOfTen(int power) {
    BigNumber exact(1);
    for (int i = 0; i < power; ++i)
        exact.MultiplyBy(10);
    const int shift = exact.BitLength() - 64;
    // The power fits in 64 bits and is exact; it only moves up until bit 63 is set. For 10 the
    // length is 4 and shift is -60, giving 0xA000000000000000 * 2^-60.
    if (shift <= 0) {
        std::uint64_t value = 0;
        for (int bit = exact.BitLength() - 1; bit >= 0; --bit)
            value = (value << 1) | exact.Bit(bit);
        return {value << -shift, shift};
    }
    std::uint64_t significand = 0;
    for (int bit = exact.BitLength() - 1; bit >= shift; --bit)
        significand = (significand << 1) | exact.Bit(bit);
    // The first dropped bit is worth half a unit, and sticky tells a tie from more than half.
    // 10^28 has 94 bits, so 30 are dropped; bit 29 is clear and bit 28 set, so it rounds down.
    const bool half = exact.Bit(shift - 1);
    const bool sticky = exact.AnyBitBelow(shift - 1);
    if (half && (sticky || (significand & 1))) {
        ++significand;
        // The wrapped value stands for 2^64 * 2^shift, which is 2^63 * 2^(shift + 1).
        if (significand == 0) // carried out of 64 bits
            return {std::uint64_t{1} << 63, shift + 1};
    }
    return {significand, shift};
}

Power Decompose(vantrel::Extended value) {
    // Taking off 63 beyond the bias reads the significand as an integer instead of a fraction with
    // one leading bit: 1.0 becomes 2^63 * 2^-63. The sign is not carried over.
    return {value.Significand(), value.BiasedExponent() - 16383 - 63};
}

void ExpectNearest(vantrel::Extended entry, int power) {
    const Power expected = NearestExtendedPowerOfTen(power);
    const Power actual = Decompose(entry);
    EXPECT_EQ(actual.significand, expected.significand) << "10^" << power;
    EXPECT_EQ(actual.exponent, expected.exponent) << "10^" << power;
}

TEST(PowersOfTenTables, EveryEntryIsTheNearestExtendedValue) {
    using namespace powers_of_ten;
    for (int k = 0; k < UnitCount; ++k)
        ExpectNearest(units[k], k);
    for (int k = 1; k < ThirtyTwoStepCount; ++k)
        ExpectNearest(thirtyTwoSteps[k], 32 * k);
    for (int k = 1; k < FiveHundredTwelveStepCount; ++k)
        ExpectNearest(fiveHundredTwelveSteps[k], 512 * k);
}

// Each divisor is its entry, with the reciprocal floor((2^128 - 1) / s) - 2^64 of the
// entry's significand s: s times (2^64 + reciprocal) stays below 2^128 and within s of it.
TEST(PowersOfTenTables, DivisorsCarryTheirEntriesAndReciprocals) {
    using namespace powers_of_ten;
    const auto expectDivisor = [](const Divisor& divisor, Extended entry, int power) {
        EXPECT_TRUE(SameBits(divisor.value, entry)) << "10^" << power;
        const std::uint64_t s = entry.Significand();
        const Uint128 whole = (Uint128{1} << 64) + divisor.reciprocal;
        const fixed::Product256 product = fixed::MultiplyFull(whole, s);
        // (2^64 + v) s <= 2^128 - 1 < (2^64 + v + 1) s
        EXPECT_EQ(product.high, 0u) << "10^" << power;
        // With the high half zero, this leaves exactly one possible reciprocal. For s = 2^63 it is
        // 2^64 - 1: the product is 2^128 - 2^63, and the remainder 2^63 - 1 is just below s.
        EXPECT_LT(~Uint128{0} - product.low, Uint128{s}) << "10^" << power;
    };
    for (int k = 0; k < UnitCount; ++k)
        expectDivisor(unitDivisors[static_cast<std::size_t>(k)], units[k], k);
    for (int k = 0; k < ThirtyTwoStepCount; ++k)
        expectDivisor(thirtyTwoStepDivisors[static_cast<std::size_t>(k)], thirtyTwoSteps[k],
                      32 * k);
    for (int k = 0; k < FiveHundredTwelveStepCount; ++k)
        expectDivisor(fiveHundredTwelveStepDivisors[static_cast<std::size_t>(k)],
                      fiveHundredTwelveSteps[k], 512 * k);
}

class ScaleByPowerOfTenTest : public CoreTest {};

TEST_F(ScaleByPowerOfTenTest, MultipliesUnitsThenThirtyTwoThenFiveHundredTwelveSteps) {
    using namespace powers_of_ten;
    const Extended x(false, 16383, 0x9E065A36B8F3C0A5); // 1.2345678901234567891...
    const Extended zero;
    struct Case {
        std::int32_t n;
        Extended expected;
    };
    // Each n splits as units + 32 * a + 512 * b: 4999 = 7 + 32 * 12 + 512 * 9. Negative n divides
    // by the entries for its magnitude, and -5119 = -(31 + 480 + 4608) is the last one before
    // zero. The minimum has no positive int32_t counterpart, so its zero must not depend on
    // negating n in that type.
    const Case cases[] = {
        {0, x},
        {7, x * units[7]},
        {32, x * units[0] * thirtyTwoSteps[1]},
        {126, x * units[30] * thirtyTwoSteps[3]},
        {4999, x * units[7] * thirtyTwoSteps[12] * fiveHundredTwelveSteps[9]},
        {-126, x / units[30] / thirtyTwoSteps[3]},
        {-4999, x / units[7] / thirtyTwoSteps[12] / fiveHundredTwelveSteps[9]},
        {-5119, x / units[31] / thirtyTwoSteps[15] / fiveHundredTwelveSteps[9]},
        {-5120, zero},
        {std::numeric_limits<std::int32_t>::min(), zero},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameBits(ScaleByPowerOfTen(x, c.n), c.expected)) << "n = " << c.n;
}

// Each step rounds: 10 times the rounded 10^32 is not the nearest extended 10^33.
TEST_F(ScaleByPowerOfTenTest, RoundsAfterEachStep) {
    const Power once = NearestExtendedPowerOfTen(33);
    const Power stepwise = Decompose(ScaleByPowerOfTen(ExtendedFromInteger(1), 33));
    EXPECT_TRUE(once.significand != stepwise.significand || once.exponent != stepwise.exponent);
}

} // namespace
} // namespace vantrel::testing
