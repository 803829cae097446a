// The slow path of the exponential and the logarithm: the exact arithmetic it is built on,
// the bit-by-bit logarithm, and the decision between the two results an approximation
// leaves open. Its agreement with MPFR on forced hard cases is in ExpLogReferenceTest.

#include "core/arithmetic/HardCases.h"

#include "ArithmeticTest.h"

namespace vantrel::testing {
namespace {

Dyadic D(std::int64_t integer, std::int64_t exponent = 0) {
    Dyadic d = Dyadic::FromInteger(integer);
    d.exponent = exponent;
    return d;
}

TEST(BigNumbers, AddSubtractMultiplyShiftAndCompareExactly) {
    const BigNumber big = BigNumber(~Uint128{0}); // 2^128 - 1
    const BigNumber square = big * big;           // 2^256 - 2^129 + 1
    EXPECT_EQ(square.BitLength(), 256);
    EXPECT_EQ(Compare(square + BigNumber(1).ShiftedLeft(129),
                      BigNumber(1).ShiftedLeft(256) + BigNumber(1)),
              0);
    EXPECT_EQ(Compare(square - square.ShiftedRight(1, false).ShiftedLeft(1), BigNumber(1)), 0);
    EXPECT_EQ(Compare(square.ShiftedRight(200, false), BigNumber((Uint128{1} << 56) - 1)), 0);
    EXPECT_EQ(Compare(square.ShiftedRight(200, true), BigNumber(Uint128{1} << 56)), 0);
    EXPECT_EQ(Compare(BigNumber(8).ShiftedRight(3, true), BigNumber(1)), 0);
    EXPECT_LT(Compare(big, square), 0);
}

TEST(Dyadics, CompareAndAddWithSignsAndExponents) {
    EXPECT_EQ(Compare(D(3, -1), D(6, -2)), 0);
    EXPECT_LT(Compare(D(-3), D(1, -40)), 0);
    EXPECT_GT(Compare(D(-1, -40), D(-3)), 0);
    EXPECT_EQ(Compare(D(1) - D(3, -1), D(-1, -1)), 0);
    EXPECT_EQ(Compare(D(5, 10) * D(-3, -12), D(-15, -2)), 0);
    EXPECT_EQ(Compare(Dyadic::FromExtended(Extended(true, 16383 + 2, 0xC000000000000000)), D(-6)),
              0);
}

TEST(Log2ByBits, DecidesAgainstThresholdsCloseToTheLogarithm) {
    // floor(log2(3) * 2^60), from 80-digit arithmetic.
    const Dyadic below = D(1827337351076866169, -60), above = D(1827337351076866170, -60);
    EXPECT_TRUE(Log2TimesExceeds(D(3), D(1), below));
    EXPECT_FALSE(Log2TimesExceeds(D(3), D(1), above));
    // Below one, the logarithm is negative: log2(3/4) = log2(3) - 2.
    EXPECT_TRUE(Log2TimesExceeds(D(3, -2), D(1), below - D(2)));
    EXPECT_FALSE(Log2TimesExceeds(D(3, -2), D(1), above - D(2)));
    // With the factor of the logarithm, ln 2 as the x87 holds it: floor(L log2(10) * 2^62).
    const Dyadic lnOf2 = D(static_cast<std::int64_t>(0xB17217F7D1CF79ACull >> 1), -63);
    const Dyadic product = D(static_cast<std::int64_t>(10618799479599967255ull >> 1), -61);
    EXPECT_TRUE(Log2TimesExceeds(D(10), lnOf2, product));
    EXPECT_FALSE(Log2TimesExceeds(D(10), lnOf2, product + D(1, -60)));
}

TEST(Log2ByBits, ReachesFarBelowTheFirstBits) {
    // log2(1 + 2^-70) is about 1.44 * 2^-70: floor(* 2^134) = 26613026195688644983 from
    // 80-digit arithmetic.
    const Dyadic y = D(1) + D(1, -70);
    const Dyadic below{false, BigNumber((Uint128{1} << 64) | 8166282121979093367ull), -134};
    const Dyadic above = below + D(1, -134);
    EXPECT_TRUE(Log2TimesExceeds(y, D(1), below));
    EXPECT_FALSE(Log2TimesExceeds(y, D(1), above));
}

TEST(RoundCorrectly, AsksOnlyWhenTheApproximationCannotDecide) {
    // 1.5 + 2^-64 (the midpoint between 1.5 and its successor) as a 128-bit significand
    // with its exponent, give or take 4 units of 2^-127.
    const Uint128 midpoint = (Uint128{0xC000000000000000} << 64) | (Uint128{1} << 63);
    int asked = 0;
    const auto above = [&](const Dyadic&) {
        ++asked;
        return true;
    };
    const Rounded up = RoundCorrectly({false, -127, midpoint, 4}, above);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(SameBits(up.value, Extended(false, 16383, 0xC000000000000001)));
    EXPECT_EQ(up.conditions, flags::Inexact);
    const Rounded down = RoundCorrectly({true, -127, midpoint, 4}, [&](const Dyadic& boundary) {
        ++asked;
        // The boundary asked about is the signed midpoint itself.
        EXPECT_EQ(Compare(boundary, D(-3, -1) - D(1, -64)), 0);
        return true; // above -1.5 - 2^-64: the smaller magnitude
    });
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(SameBits(down.value, Extended(true, 16383, 0xC000000000000000)));
    // Far from the midpoint, nothing is asked.
    const Rounded decided = RoundCorrectly({false, -127, midpoint + (Uint128{1} << 40), 4}, above);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(SameBits(decided.value, Extended(false, 16383, 0xC000000000000001)));
}

} // namespace
} // namespace vantrel::testing
