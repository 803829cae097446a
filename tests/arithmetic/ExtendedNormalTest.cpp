// The inline operations (their common case for normal operands, Extended.h) against the
// general code that follows the x87 for every operand, on seeded random operands of every
// kind: the same result bits and the same flags. This runs on every processor; on x86 the
// inline operations are also held against the x87 unit itself (ExtendedAgainstX87Test).

#include "InlineOperationLoops.h"

#include <array>

namespace vantrel::testing {
namespace {

Flagged GeneralArithmetic(Arithmetic operation, Extended a, Extended b) {
    return Measure([&] {
        switch (operation) {
        case Arithmetic::Add:
            return general::Add(a, b);
        case Arithmetic::Subtract:
            return general::Subtract(a, b);
        case Arithmetic::Multiply:
            return general::Multiply(a, b);
        case Arithmetic::Divide:
            break;
        }
        return general::Divide(a, b);
    });
}

const Oracle GeneralCode{
    "general",
    GeneralArithmetic,
    [](Extended a) { return Measure([&] { return general::RoundToInteger(a); }); },
    [](Extended a, std::int32_t n) {
        return Measure([&] { return general::ScaleByPowerOfTwo(a, n); });
    },
    [](double d) { return Measure([&] { return general::Widen(d); }); },
    [](Extended a, Rounding rounding) {
        ClearStatusFlags();
        const double value = general::Narrow(a, rounding);
        const FlaggedDouble result{value, StatusFlags()};
        ClearStatusFlags();
        return result;
    },
};

class ExtendedNormal : public ArithmeticTest {};

// 10^0 .. 10^31 as divisors of the kind a scaling by powers of ten uses, made by the general
// code: exact up to 10^27, rounded step by step beyond.
constexpr int PowerOfTenCount = 32;
std::array<Extended, PowerOfTenCount> PowersOfTen() {
    std::array<Extended, PowerOfTenCount> powers{};
    const Extended ten(false, 16383 + 3, 0xA000000000000000);
    powers[0] = Extended(false, 16383, Extended::IntegerBit);
    for (std::size_t k = 1; k < powers.size(); ++k)
        powers[k] = general::Multiply(powers[k - 1], ten);
    ClearStatusFlags();
    return powers;
}

constexpr int Rounds = 500000;

TEST_F(ExtendedNormal, FourOperationsAgreeWithTheGeneralCode) {
    CheckFourOperations(GeneralCode, 2024, Rounds);
}

// A division through the divisor's reciprocal gives the quotient of a division: random
// divisors, powers of ten, and divisors near the ends of their binade, where the
// reciprocal's corrections happen.
TEST_F(ExtendedNormal, DivisionByAReciprocalAgreesWithTheGeneralCode) {
    const std::array<Extended, PowerOfTenCount> powersOfTen = PowersOfTen();
    ExtendedOperands operands(100);
    for (int i = 0; i < Rounds; ++i) {
        const Extended a = operands.Any();
        Extended b = operands.Bit() ? operands.Any() : operands.Near(a);
        if (i % 4 == 0)
            b = Extended(operands.Bit(), static_cast<std::uint16_t>(16383 + operands.Below(64)),
                         operands.Bit() ? Extended::IntegerBit | operands.Below(1024)
                                        : ~std::uint64_t{0} - operands.Below(1024));
        if (i % 4 == 1)
            b = powersOfTen[static_cast<std::size_t>(operands.Below(PowerOfTenCount))];
        const Divisor divisor(b);
        ASSERT_NO_FATAL_FAILURE(ExpectSame(GeneralCode, GeneralArithmetic(Arithmetic::Divide, a, b),
                                           Measure([&] { return a / divisor; }),
                                           Show(a) + " / " + Show(b)));
    }
}

TEST_F(ExtendedNormal, RoundingToIntegersAndScalingAgreeWithTheGeneralCode) {
    // Around the integers that matter; half of them unnormal (no integer bit), which the
    // general code takes, but never a significand of zero, which no operation makes.
    CheckRoundingToIntegersAndScaling(
        GeneralCode, 77, Rounds, [](ExtendedOperands& operands, Extended a) {
            if (!operands.Bit() || !a.IsFinite())
                return a;
            return Extended(a.IsNegative(), static_cast<std::uint16_t>(16382 + operands.Below(67)),
                            operands.Bit() ? a.Significand() | Extended::IntegerBit
                                           : (a.Significand() >> operands.Below(64) << 1) | 1);
        });
}

TEST_F(ExtendedNormal, WideningAndNarrowingAgreeWithTheGeneralCode) {
    CheckWideningAndNarrowing(GeneralCode, 1066, Rounds);
}

} // namespace
} // namespace vantrel::testing
