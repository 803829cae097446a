// The extended arithmetic on cases whose answers follow from the format itself: exact
// results, ties to even, the ends of the range, NaNs. The same operations are held
// against the processor's x87 unit on random operands in ExtendedAgainstX87Test (x86).

#include "core/arithmetic/Extended.h"

#include "ArithmeticTest.h"

#include <limits>

namespace vantrel::testing {
namespace {

constexpr std::uint64_t Top = Extended::IntegerBit;

Extended Value(int power, std::uint64_t significand = Top, bool negative = false) {
    return Extended(negative, static_cast<std::uint16_t>(Extended::Bias + power), significand);
}

struct Case {
    const char* what;
    Extended result;
    Extended expected;
    std::uint16_t expectedFlags;
};

class ExtendedTest : public ArithmeticTest {};

// Runs one operation with the flags cleared, and reads its flags.
template <typename Operation> std::pair<Extended, std::uint16_t> Flagged(Operation operation) {
    ClearStatusFlags();
    const Extended result = operation();
    const std::uint16_t conditions = StatusFlags();
    ClearStatusFlags();
    return {result, conditions};
}

void ExpectResult(const char* what, std::pair<Extended, std::uint16_t> got, Extended expected,
                  std::uint16_t expectedFlags) {
    EXPECT_TRUE(SameBits(got.first, expected))
        << what << ": " << std::hex << got.first.SignAndExponent() << ':'
        << got.first.Significand();
    EXPECT_EQ(got.second, expectedFlags) << what;
}

TEST_F(ExtendedTest, RoundsToNearestWithTiesToEven) {
    const Extended one = Value(0);
    // 1 + 2^-64 is a tie between 1 and 1 + 2^-63: to the even one, 1.
    ExpectResult("1 + 2^-64", Flagged([&] { return one + Value(-64); }), one, flags::Inexact);
    // (1 + 2^-63) + 2^-64 is a tie too: up to the even 1 + 2^-62.
    ExpectResult("(1 + 2^-63) + 2^-64", Flagged([&] { return Value(0, Top | 1) + Value(-64); }),
                 Value(0, Top | 2), flags::Inexact);
    // Just above the tie rounds up.
    ExpectResult("1 + 2^-64 + 2^-100", Flagged([&] { return one + Value(-64, Top | (Top >> 36)); }),
                 Value(0, Top | 1), flags::Inexact);
    // (2^64 - 1)^2 needs 128 bits: 2^128 - 2^65 + 1 rounds to 2^128 - 2^65.
    ExpectResult("(2^64 - 1)^2", Flagged([&] { return Value(63, ~0ull) * Value(63, ~0ull); }),
                 Value(127, ~0ull - 1), flags::Inexact);
    // 1 / 3 = 0.0101...: 64 bits 0xAAAA...AAAA, the rest 0.101... > 1/2 rounds up.
    ExpectResult("1 / 3", Flagged([&] { return one / ExtendedFromInteger(3); }),
                 Value(-2, 0xAAAAAAAAAAAAAAABull), flags::Inexact);
    ExpectResult("10 / 4",
                 Flagged([&] { return ExtendedFromInteger(10) / ExtendedFromInteger(4); }),
                 Value(1, 0xA000000000000000ull), 0);
}

TEST_F(ExtendedTest, CancelsExactlyAndSignsZerosAsTheUnitDoes) {
    const Extended x = Value(5, 0xC90FDAA22168C235ull);
    ExpectResult("x - x", Flagged([&] { return x - x; }), Extended(), 0);
    ExpectResult("-0 + -0", Flagged([&] { return Extended(true, 0, 0) + Extended(true, 0, 0); }),
                 Extended(true, 0, 0), 0);
    ExpectResult("-0 * 5", Flagged([&] { return Extended(true, 0, 0) * ExtendedFromInteger(5); }),
                 Extended(true, 0, 0), 0);
    // Values two apart in the last place: the difference is exact.
    ExpectResult("(1 + 2^-62) - 1", Flagged([&] { return Value(0, Top | 2) - Value(0); }),
                 Value(-62), 0);
}

TEST_F(ExtendedTest, OverflowsToInfinityAndUnderflowsGradually) {
    const Extended largest = Extended(false, 0x7FFE, ~0ull);
    ExpectResult("largest * 2", Flagged([&] { return largest * ExtendedFromInteger(2); }),
                 Extended::Infinity(false), flags::Overflow | flags::Inexact);
    ExpectResult("-largest - largest", Flagged([&] { return largest.Negated() - largest; }),
                 Extended::Infinity(true), flags::Overflow | flags::Inexact);
    const Extended smallestNormal = Extended(false, 1, Top);
    // Half the smallest normal is a subnormal, exactly: no underflow flag.
    ExpectResult("smallest normal / 2",
                 Flagged([&] { return smallestNormal / ExtendedFromInteger(2); }),
                 Extended(false, 0, Top >> 1), 0);
    // A third of it is rounded at the place of the smallest subnormal: underflow.
    ExpectResult("smallest normal / 3",
                 Flagged([&] { return smallestNormal / ExtendedFromInteger(3); }),
                 Extended(false, 0, 0x2AAAAAAAAAAAAAABull), flags::Underflow | flags::Inexact);
    // Below half the smallest subnormal: zero, with its sign.
    ExpectResult("-smallest normal * 2^-70",
                 Flagged([&] { return smallestNormal.Negated() * Value(-70); }),
                 Extended(true, 0, 0), flags::Underflow | flags::Inexact);
    // Just below the smallest normal but rounding up to it at 64 bits: not tiny.
    ExpectResult("(1 + 2^-63)(1 - 2^-63) * smallest normal",
                 Flagged([&] { return Value(0, Top | 1) * Extended(false, 0, ~0ull >> 1); }),
                 smallestNormal, flags::Inexact | flags::DenormalOperand);
}

TEST_F(ExtendedTest, InvalidOperationsGiveTheIndefiniteNaN) {
    const Extended inf = Extended::Infinity(false), zero;
    ExpectResult("inf - inf", Flagged([&] { return inf - inf; }), Extended::Indefinite(),
                 flags::InvalidOperation);
    ExpectResult("0 * inf", Flagged([&] { return zero * inf; }), Extended::Indefinite(),
                 flags::InvalidOperation);
    ExpectResult("0 / 0", Flagged([&] { return zero / zero; }), Extended::Indefinite(),
                 flags::InvalidOperation);
    ExpectResult("-1 / 0", Flagged([&] { return ExtendedFromInteger(1).Negated() / zero; }),
                 Extended::Infinity(true), flags::ZeroDivide);
    const Extended quiet(false, 0x7FFF, Top | Extended::QuietBit | 5);
    const Extended signalling(false, 0x7FFF, Top | 7);
    ExpectResult("quiet NaN + 1", Flagged([&] { return quiet + ExtendedFromInteger(1); }), quiet,
                 0);
    ExpectResult("signalling NaN * 1", Flagged([&] { return signalling * ExtendedFromInteger(1); }),
                 Extended(false, 0x7FFF, Top | Extended::QuietBit | 7), flags::InvalidOperation);
}

TEST_F(ExtendedTest, RoundsToIntegersToEven) {
    const struct {
        double value, expected;
    } cases[] = {
        {2.5, 2},     {3.5, 4},  {-2.5, -2},         {0.5, 0},
        {-0.5, -0.0}, {0.75, 1}, {1e18 + 0.5, 1e18}, {4503599627370497.0, 4503599627370497.0}};
    for (const auto& c : cases) {
        const double result = Narrow(RoundToInteger(Widen(c.value)));
        EXPECT_EQ(Bits(result), Bits(c.expected)) << c.value;
    }
}

TEST_F(ExtendedTest, WidensExactlyAndNarrowsInEachDirection) {
    for (double d : {0.1, -1e-310, 5e-324, std::numeric_limits<double>::max(), -0.0})
        EXPECT_EQ(Bits(Narrow(Widen(d))), Bits(d)) << d;
    // 1 + 2^-53 + 2^-60 lies just above the tie between 1 and 1 + 2^-52.
    const Extended justAboveTie = Value(0, Top | (1ull << 10) | (1ull << 3));
    EXPECT_EQ(Narrow(justAboveTie, Rounding::ToNearest), 1.0 + 0x1p-52);
    EXPECT_EQ(Narrow(justAboveTie, Rounding::Down), 1.0);
    EXPECT_EQ(Narrow(justAboveTie, Rounding::TowardZero), 1.0);
    EXPECT_EQ(Narrow(justAboveTie.Negated(), Rounding::Up), -1.0);
    EXPECT_EQ(Narrow(justAboveTie.Negated(), Rounding::Down), -1.0 - 0x1p-52);
    ClearStatusFlags();
    EXPECT_EQ(Narrow(Value(1024)), std::numeric_limits<double>::infinity());
    EXPECT_EQ(StatusFlags(), flags::Overflow | flags::Inexact);
    EXPECT_EQ(Narrow(Value(1024), Rounding::TowardZero), std::numeric_limits<double>::max());
    ClearStatusFlags();
    EXPECT_EQ(Narrow(Value(-1074 - 2)), 0.0); // a quarter of the smallest subnormal
    EXPECT_EQ(StatusFlags(), flags::Underflow | flags::Inexact);
}

TEST_F(ExtendedTest, ComparesLikeTheNumbers) {
    const Extended two = ExtendedFromInteger(2), three = ExtendedFromInteger(3);
    EXPECT_EQ(Compare(two, three), Ordering::Less);
    EXPECT_EQ(Compare(three.Negated(), two.Negated()), Ordering::Less);
    EXPECT_EQ(Compare(Extended(true, 0, 0), Extended()), Ordering::Equal);
    EXPECT_EQ(Compare(Extended(false, 0, 1), Extended(true, 0, 1)), Ordering::Greater);
    EXPECT_EQ(Compare(Extended::Indefinite(), two), Ordering::Unordered);
    EXPECT_EQ(IntegralToUint64(ExtendedFromInteger(999999999999999999ull)), 999999999999999999ull);
}

} // namespace
} // namespace vantrel::testing
