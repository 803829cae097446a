// The inline operations (their common case for normal operands, Extended.h) against the
// general code that follows the x87 for every operand, on seeded random operands of every
// kind: the same result bits and the same flags. This runs on every processor; on x86 both
// are also held against the x87 unit itself (ExtendedAgainstX87Test).

#include "CoreTestSupport.h"
#include "Extended.h"
#include "ExtendedBits.h"
#include "ExtendedOperands.h"
#include "PowersOfTen.h"

namespace vantrel::testing {
namespace {

void ExpectSame(const Flagged& general, const Flagged& inlined, const std::string& what) {
    ASSERT_TRUE(SameBits(general.value, inlined.value))
        << what << ": general " << Show(general.value) << ", inline " << Show(inlined.value);
    ASSERT_EQ(general.flags, inlined.flags) << what;
}

class ExtendedNormal : public CoreTest {};

constexpr int Rounds = 500000;

TEST_F(ExtendedNormal, FourOperationsAgreeWithTheGeneralCode) {
    ExtendedOperands operands(2024);
    for (int i = 0; i < Rounds; ++i) {
        const Extended a = operands.Any();
        const Extended b = operands.Bit() ? operands.Any() : operands.Near(a);
        const std::string pair = Show(a) + ", " + Show(b);
        ExpectSame(Measure([&] { return general::Add(a, b); }), Measure([&] { return a + b; }),
                   "+ " + pair);
        ExpectSame(Measure([&] { return general::Subtract(a, b); }), Measure([&] { return a - b; }),
                   "- " + pair);
        ExpectSame(Measure([&] { return general::Multiply(a, b); }), Measure([&] { return a * b; }),
                   "* " + pair);
        ExpectSame(Measure([&] { return general::Divide(a, b); }), Measure([&] { return a / b; }),
                   "/ " + pair);
    }
}

// A division through the divisor's reciprocal gives the quotient of a division: random
// divisors, the powers of ten of the scaling tables, and divisors near the ends of their
// binade, where the reciprocal's corrections happen.
TEST_F(ExtendedNormal, DivisionByAReciprocalAgreesWithTheGeneralCode) {
    ExtendedOperands operands(100);
    for (int i = 0; i < Rounds; ++i) {
        const Extended a = operands.Any();
        Extended b = operands.Bit() ? operands.Any() : operands.Near(a);
        if (i % 4 == 0)
            b = Extended(operands.Bit(), static_cast<std::uint16_t>(16383 + operands.Below(64)),
                         operands.Bit() ? Extended::IntegerBit | operands.Below(1024)
                                        : ~std::uint64_t{0} - operands.Below(1024));
        if (i % 4 == 1)
            b = powers_of_ten::units[operands.Below(powers_of_ten::UnitCount)];
        const Divisor divisor(b);
        ExpectSame(Measure([&] { return general::Divide(a, b); }),
                   Measure([&] { return a / divisor; }), "/ " + Show(a) + ", " + Show(b));
    }
}

TEST_F(ExtendedNormal, RoundingToIntegersAndScalingAgreeWithTheGeneralCode) {
    ExtendedOperands operands(77);
    for (int i = 0; i < Rounds; ++i) {
        Extended a = operands.Any();
        // Around the integers that matter; half of them unnormal (no integer bit), which the
        // general code takes, but never a significand of zero, which no operation makes.
        if (operands.Bit() && a.IsFinite())
            a = Extended(a.IsNegative(), static_cast<std::uint16_t>(16382 + operands.Below(67)),
                         operands.Bit() ? a.Significand() | Extended::IntegerBit
                                        : (a.Significand() >> operands.Below(64) << 1) | 1);
        ExpectSame(Measure([&] { return general::RoundToInteger(a); }),
                   Measure([&] { return RoundToInteger(a); }), "round " + Show(a));
        const auto n = static_cast<std::int32_t>(operands.Below(70000)) - 35000;
        const std::int32_t scale = operands.Bit() ? n : n % 100;
        ExpectSame(Measure([&] { return general::ScaleByPowerOfTwo(a, scale); }),
                   Measure([&] { return ScaleByPowerOfTwo(a, scale); }),
                   "scale " + Show(a) + " by 2^" + std::to_string(scale));
    }
}

TEST_F(ExtendedNormal, WideningAndNarrowingAgreeWithTheGeneralCode) {
    ExtendedOperands operands(1066);
    for (int i = 0; i < Rounds; ++i) {
        double d;
        const std::uint64_t bits = operands.Next() >> (operands.Bit() ? 0 : operands.Below(64));
        std::memcpy(&d, &bits, sizeof d);
        ExpectSame(Measure([&] { return general::Widen(d); }), Measure([&] { return Widen(d); }),
                   "widen " + std::to_string(bits));

        Extended a = operands.Any();
        if (operands.Bit() && a.IsFinite()) // around the double range and its bottom
            a = Extended(a.IsNegative(),
                         static_cast<std::uint16_t>(16383 + (operands.Bit() ? 1023 : -1022) - 60 +
                                                    operands.Below(120)),
                         a.Significand() | Extended::IntegerBit);
        for (int rounding = 0; rounding < 4; ++rounding) {
            const auto direction = static_cast<Rounding>(rounding);
            ClearStatusFlags();
            const double general = general::Narrow(a, direction);
            const std::uint16_t generalFlags = StatusFlags();
            ClearStatusFlags();
            const double inlined = Narrow(a, direction);
            const std::uint16_t inlineFlags = StatusFlags();
            ClearStatusFlags();
            ASSERT_EQ(Bits(general), Bits(inlined)) << "narrow " << Show(a) << " " << rounding;
            ASSERT_EQ(generalFlags, inlineFlags) << "narrow " << Show(a) << " " << rounding;
        }
    }
}

} // namespace
} // namespace vantrel::testing
