// Every encoding class through the operations of the extended arithmetic against the
// processor's own x87 unit: the same result bits and flags for the four operations, the
// comparison, rounding to an integer, scaling and the stores to double and to an integer,
// over the table of named encodings and seeded random 80-bit patterns. For 2^f - 1 and
// the logarithm, whose results the unit does not round correctly, only which operands are
// invalid is compared. x86 only.

#include "ArithmeticTest.h"
#include "EncodingTable.h"
#include "ExtendedBits.h"
#include "X87Operations.h"
#include "core/arithmetic/ExtendedMath.h"

#include <string>

namespace vantrel::testing {
namespace {

namespace hardware = x87reference;

class EncodingsAgainstX87 : public ArithmeticTest {};

void ExpectSame(const hardware::Measured<Extended>& expected, const Flagged& ours,
                const std::string& what) {
    ASSERT_TRUE(SameBits(expected.value, ours.value))
        << what << ": x87 " << Show(expected.value) << ", ours " << Show(ours.value);
    ASSERT_EQ(expected.flags, ours.flags) << what << " gave " << Show(ours.value);
}

void ExpectPairAsTheUnit(Extended a, Extended b) {
    using hardware::Operation;
    const std::string pair = Show(a) + ", " + Show(b);
    ExpectSame(hardware::Arithmetic(Operation::Add, a, b), Measure([&] { return a + b; }),
               pair + " +");
    ExpectSame(hardware::Arithmetic(Operation::Subtract, a, b), Measure([&] { return a - b; }),
               pair + " -");
    ExpectSame(hardware::Arithmetic(Operation::Multiply, a, b), Measure([&] { return a * b; }),
               pair + " *");
    ExpectSame(hardware::Arithmetic(Operation::Divide, a, b), Measure([&] { return a / b; }),
               pair + " /");
    const auto ordering = hardware::Compare(a, b);
    ClearStatusFlags();
    ASSERT_EQ(Compare(a, b), ordering.value) << pair;
    ASSERT_EQ(StatusFlags(), ordering.flags) << pair;
    ClearStatusFlags();
}

void ExpectOperandAsTheUnit(Extended a) {
    ExpectSame(hardware::RoundToInteger(a), Measure([&] { return RoundToInteger(a); }),
               "round " + Show(a));
    for (std::int32_t n : {-20000, -3, 0, 3, 20000})
        ExpectSame(hardware::ScaleByPowerOfTwo(a, n),
                   Measure([&] { return ScaleByPowerOfTwo(a, n); }),
                   "scale " + Show(a) + " by " + std::to_string(n));
    for (int rounding = 0; rounding < 4; ++rounding) {
        const auto expected = hardware::Narrow(a, rounding);
        ClearStatusFlags();
        const double ours = Narrow(a, static_cast<Rounding>(rounding));
        ASSERT_EQ(Bits(expected.value), Bits(ours)) << "narrow " << Show(a) << " " << rounding;
        ASSERT_EQ(expected.flags, StatusFlags()) << "narrow " << Show(a) << " " << rounding;
    }
    // The store to an integer, where the unit's (a signed 64-bit integer) and ours agree:
    // what neither can store, and the integers below 2^63.
    const Extended magnitude = a.Magnitude();
    const bool storable = !a.IsUnsupported() && a.IsFinite() &&
                          (magnitude.BiasedExponent() < Extended::Bias + 63) &&
                          SameBits(RoundToInteger(magnitude), magnitude) && !a.IsNegative();
    if (a.IsUnsupported() || !a.IsFinite() || storable) {
        const auto expected = hardware::StoreInteger(a);
        ClearStatusFlags();
        const std::uint64_t ours = IntegralToUint64(a);
        ASSERT_EQ(static_cast<std::uint64_t>(expected.value), ours) << "store " << Show(a);
        ASSERT_EQ(expected.flags, StatusFlags()) << "store " << Show(a);
    }
    ClearStatusFlags();
}

TEST_F(EncodingsAgainstX87, TableOfEncodings) {
    for (const NamedEncoding& a : EncodingTable()) {
        ASSERT_NO_FATAL_FAILURE(ExpectOperandAsTheUnit(a.value)) << a.name;
        for (const NamedEncoding& b : EncodingTable())
            ASSERT_NO_FATAL_FAILURE(ExpectPairAsTheUnit(a.value, b.value))
                << a.name << ", " << b.name;
    }
}

TEST_F(EncodingsAgainstX87, RandomPatterns) {
    RawEncodings raw(387);
    for (int i = 0; i < 200000; ++i) {
        const Extended a = raw.Next(), b = raw.Next();
        ASSERT_NO_FATAL_FAILURE(ExpectOperandAsTheUnit(a));
        ASSERT_NO_FATAL_FAILURE(ExpectPairAsTheUnit(a, b));
    }
}

// Invalid for the same operands as f2xm1 and fyl2x, wherever both take the operand:
// |f| <= 1/2 and its NaNs and rejected encodings for 2^f - 1 (f2xm1 also takes
// 1/2 < |f| <= 1 and infinities; ours does not), every operand for the logarithm.
TEST_F(EncodingsAgainstX87, PrimitivesRejectWhatTheUnitRejects) {
    const auto withinHalf = [](Extended f) {
        return !f.IsFinite() || f.IsUnsupported() ||
               Compare(f.Magnitude(), Extended(false, Extended::Bias - 1, Extended::IntegerBit)) !=
                   Ordering::Greater;
    };
    RawEncodings raw(8087);
    std::vector<Extended> operands;
    for (const NamedEncoding& e : EncodingTable())
        operands.push_back(e.value);
    for (int i = 0; i < 20000; ++i)
        operands.push_back(raw.Next());
    for (const Extended x : operands) {
        if (!x.IsInfinity() && withinHalf(x)) {
            const auto expected = hardware::F2xm1(x);
            const Flagged ours = Measure([&] { return TwoToTheMinusOne(x); });
            ASSERT_EQ(expected.flags & flags::InvalidOperation,
                      ours.flags & flags::InvalidOperation)
                << "2^f - 1 of " << Show(x);
            if (expected.flags & flags::InvalidOperation) {
                ASSERT_TRUE(SameBits(expected.value, ours.value)) << "2^f - 1 of " << Show(x);
            }
        }
        const auto expected = hardware::Fyl2x(LnOf2, x);
        const Flagged ours = Measure([&] { return LnOf2TimesLog2(x); });
        ASSERT_EQ(expected.flags & flags::InvalidOperation, ours.flags & flags::InvalidOperation)
            << "ln 2 log2 of " << Show(x);
        if (expected.flags & flags::InvalidOperation) {
            ASSERT_TRUE(SameBits(expected.value, ours.value)) << "ln 2 log2 of " << Show(x);
        }
    }
}

} // namespace
} // namespace vantrel::testing
