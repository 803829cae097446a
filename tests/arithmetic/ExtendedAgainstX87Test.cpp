// The integer arithmetic against the processor's own x87 unit, operation by operation:
// the same result bits and the same status flags, over seeded random operands of every
// kind. Built on x86 only.

#include "InlineOperationLoops.h"
#include "X87Operations.h"

namespace vantrel::testing {
namespace {

namespace hardware = x87reference;

Flagged FromHardware(const hardware::Measured<Extended>& measured) {
    return {measured.value, measured.flags};
}

hardware::Operation X87Operation(Arithmetic operation) {
    switch (operation) {
    case Arithmetic::Add:
        return hardware::Operation::Add;
    case Arithmetic::Subtract:
        return hardware::Operation::Subtract;
    case Arithmetic::Multiply:
        return hardware::Operation::Multiply;
    case Arithmetic::Divide:
        break;
    }
    return hardware::Operation::Divide;
}

const Oracle X87Unit{
    "x87",
    [](Arithmetic operation, Extended a, Extended b) {
        return FromHardware(hardware::Arithmetic(X87Operation(operation), a, b));
    },
    [](Extended a) { return FromHardware(hardware::RoundToInteger(a)); },
    [](Extended a, std::int32_t n) { return FromHardware(hardware::ScaleByPowerOfTwo(a, n)); },
    [](double d) { return FromHardware(hardware::Widen(d)); },
    [](Extended a, Rounding rounding) {
        const auto measured = hardware::Narrow(a, static_cast<int>(rounding));
        return FlaggedDouble{measured.value, measured.flags};
    },
};

class ExtendedAgainstX87 : public ArithmeticTest {};

constexpr int Rounds = 400000;

TEST_F(ExtendedAgainstX87, FourOperations) {
    CheckFourOperations(X87Unit, 14, Rounds);
}

TEST_F(ExtendedAgainstX87, RoundToIntegerAndScaleByPowerOfTwo) {
    // Around the integers that matter, with the integer bit set: the x87 takes no unnormal.
    CheckRoundingToIntegersAndScaling(
        X87Unit, 1215, Rounds, [](ExtendedOperands& operands, Extended a) {
            if (!operands.Bit() || !a.IsFinite())
                return a;
            return Extended(a.IsNegative(), static_cast<std::uint16_t>(16383 + operands.Below(66)),
                            a.Significand() | Extended::IntegerBit);
        });
}

TEST_F(ExtendedAgainstX87, WidenAndNarrow) {
    CheckWideningAndNarrowing(X87Unit, 4999, Rounds);
}

} // namespace
} // namespace vantrel::testing
