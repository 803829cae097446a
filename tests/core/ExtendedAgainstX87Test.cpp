// The integer arithmetic against the processor's own x87 unit, operation by operation:
// the same result bits and the same status flags, over seeded random operands of every
// kind. Built on x86 only.

#include "CoreTestSupport.h"
#include "Extended.h"
#include "ExtendedBits.h"
#include "ExtendedOperands.h"
#include "X87Operations.h"

namespace vantrel::testing {
namespace {

namespace hardware = x87reference;

// A fatal assertion leaves only this function: the flags go uncompared once the values differ, and
// the caller's loop carries on with the next operand.
void ExpectSame(const hardware::Measured<Extended>& expected, const Flagged& ours,
                const std::string& what) {
    ASSERT_TRUE(SameBits(expected.value, ours.value))
        << what << ": x87 " << Show(expected.value) << ", ours " << Show(ours.value);
    ASSERT_EQ(expected.flags, ours.flags) << what << " gave " << Show(ours.value);
}

class ExtendedAgainstX87 : public CoreTest {};

constexpr int Rounds = 400000;

TEST_F(ExtendedAgainstX87, FourOperations) {
    ExtendedOperands operands(14);
    // op indexes this array, names and the switch below, so all three must keep the same order.
    const hardware::Operation operations[] = {
        hardware::Operation::Add, hardware::Operation::Subtract, hardware::Operation::Multiply,
        hardware::Operation::Divide};
    const char* names[] = {" + ", " - ", " * ", " / "};
    for (int i = 0; i < Rounds; ++i) {
        const Extended a = operands.Any();
        const Extended b = operands.Bit() ? operands.Any() : operands.Near(a);
        for (int op = 0; op < 4; ++op) {
            const Flagged ours = Measure([&] {
                switch (op) {
                case 0:
                    return a + b;
                case 1:
                    return a - b;
                case 2:
                    return a * b;
                default:
                    return a / b;
                }
            });
            ExpectSame(hardware::Arithmetic(operations[op], a, b), ours,
                       Show(a) + names[op] + Show(b));
        }
    }
}

TEST_F(ExtendedAgainstX87, RoundToIntegerAndScaleByPowerOfTwo) {
    ExtendedOperands operands(1215);
    for (int i = 0; i < Rounds; ++i) {
        Extended a = operands.Any();
        // The unbiased exponents run from 0 to 65, past 2^63, from where a 64-bit significand has
        // no fraction bits left to round. Setting the integer bit makes the operand normal
        // whatever significand was drawn.
        if (operands.Bit() && a.IsFinite()) // around the integers that matter
            a = Extended(a.IsNegative(), static_cast<std::uint16_t>(16383 + operands.Below(66)),
                         a.Significand() | Extended::IntegerBit);
        ExpectSame(hardware::RoundToInteger(a), Measure([&] { return RoundToInteger(a); }),
                   "round " + Show(a));
        // n lies between -35000 and 34999, enough to push any finite nonzero operand past either
        // end of the exponent range. The remainder keeps the other draws between -99 and 99:
        // -34950 becomes -50.
        const auto n = static_cast<std::int32_t>(operands.Below(70000)) - 35000;
        const std::int32_t scale = operands.Bit() ? n : n % 100;
        ExpectSame(hardware::ScaleByPowerOfTwo(a, scale),
                   Measure([&] { return ScaleByPowerOfTwo(a, scale); }),
                   "scale " + Show(a) + " by 2^" + std::to_string(scale));
    }
}

TEST_F(ExtendedAgainstX87, WidenAndNarrow) {
    ExtendedOperands operands(4999);
    for (int i = 0; i < Rounds; ++i) {
        double d;
        // About half the patterns stay whole; the rest are shifted right by 0 to 63. A shift of 12
        // or more clears the sign and all 11 exponent bits, which leaves a subnormal double or
        // zero, rare among unshifted bits.
        const std::uint64_t bits = operands.Next() >> (operands.Bit() ? 0 : operands.Below(64));
        std::memcpy(&d, &bits, sizeof d);
        ExpectSame(hardware::Widen(d), Measure([&] { return Widen(d); }),
                   "widen " + std::to_string(bits));

        Extended a = operands.Any();
        // The exponents 963 to 1082 cross the overflow limit at 1024; -1082 to -963 run from
        // normal doubles through the subnormals to below the least of them, 2^-1074.
        if (operands.Bit() && a.IsFinite()) // around the double range and its bottom
            a = Extended(a.IsNegative(),
                         static_cast<std::uint16_t>(16383 + (operands.Bit() ? 1023 : -1022) - 60 +
                                                    operands.Below(120)),
                         a.Significand() | Extended::IntegerBit);
        for (int rounding = 0; rounding < 4; ++rounding) {
            const auto expected = hardware::Narrow(a, rounding);
            // Flags accumulate, so they are cleared before the call and read before the next one
            // can add to them.
            ClearStatusFlags();
            const double ours = Narrow(a, static_cast<Rounding>(rounding));
            const std::uint16_t flags = StatusFlags();
            ClearStatusFlags();
            // Comparing bits tells -0 from +0 and lets identical NaNs match, which comparing
            // doubles would not.
            ASSERT_EQ(Bits(expected.value), Bits(ours)) << "narrow " << Show(a) << " " << rounding;
            ASSERT_EQ(expected.flags, flags) << "narrow " << Show(a) << " " << rounding;
        }
    }
}

} // namespace
} // namespace vantrel::testing
