/*
 * Draws operands from a seeded generator, runs an oracle and the inline operation on them, and
 * compares the two outcomes bit by bit. The oracle arrives as a set of callables, so the same
 * loops serve whichever implementation the caller wraps. Status flags are state outside the
 * result, so a value is paired with its flags before the comparison. A fatal assertion leaves only
 * the function it stands in, so the loops check for one after a comparison and stop at the first
 * mismatch.
 */
#pragma once

// The loops that hold the inline operations of Extended.h against an oracle, operation by
// operation, over seeded random operands of every kind (ExtendedOperands): the same result
// bits and the same status flags. The oracle is the general code, on every processor
// (ExtendedNormalTest), or the processor's own x87 unit, on x86 (ExtendedAgainstX87Test).

#include "ArithmeticTest.h"
#include "ExtendedBits.h"
#include "ExtendedOperands.h"
#include "core/arithmetic/DoubleBits.h"
#include "core/arithmetic/Extended.h"

#include <functional>
#include <string>

namespace vantrel::testing {

struct FlaggedDouble {
    double value;
    std::uint16_t flags;
};

// CheckFourOperations casts 0 to 3 to this type and indexes its operator names with the same
// number, so both orders must agree.
enum class Arithmetic { Add, Subtract, Multiply, Divide };

// The operations to compare with, each giving its result and the flags it alone raised.
struct Oracle {
    std::string name;
    std::function<Flagged(Arithmetic, Extended, Extended)> arithmetic;
    std::function<Flagged(Extended)> roundToInteger;
    std::function<Flagged(Extended, std::int32_t)> scaleByPowerOfTwo;
    std::function<Flagged(double)> widen;
    std::function<FlaggedDouble(Extended, Rounding)> narrow;
};

// An operand of RoundToInteger moved near the integers that matter, or left as it is.
using NearIntegers = std::function<Extended(ExtendedOperands&, Extended)>;

inline void ExpectSame(const Oracle& oracle, const Flagged& expected, const Flagged& inlined,
                       const std::string& what) {
    ASSERT_TRUE(SameBits(expected.value, inlined.value))
        << what << ": " << oracle.name << " " << Show(expected.value) << ", inline "
        << Show(inlined.value);
    ASSERT_EQ(expected.flags, inlined.flags) << what << " gave " << Show(inlined.value);
}

inline Flagged Inline(Arithmetic operation, Extended a, Extended b) {
    return Measure([&] {
        switch (operation) {
        case Arithmetic::Add:
            return a + b;
        case Arithmetic::Subtract:
            return a - b;
        case Arithmetic::Multiply:
            return a * b;
        case Arithmetic::Divide:
            break;
        }
        return a / b;
    });
}

inline void CheckFourOperations(const Oracle& oracle, std::uint64_t seed, int rounds) {
    static const char* const names[] = {" + ", " - ", " * ", " / "};
    ExtendedOperands operands(seed);
    for (int i = 0; i < rounds; ++i) {
        const Extended a = operands.Any();
        // b is drawn on its own or derived from a: unrelated operands would seldom meet cases such
        // as a difference that cancels.
        const Extended b = operands.Bit() ? operands.Any() : operands.Near(a);
        for (int op = 0; op < 4; ++op) {
            const auto operation = static_cast<Arithmetic>(op);
            ASSERT_NO_FATAL_FAILURE(ExpectSame(oracle, oracle.arithmetic(operation, a, b),
                                               Inline(operation, a, b),
                                               Show(a) + names[op] + Show(b)));
        }
    }
}

inline void CheckRoundingToIntegersAndScaling(const Oracle& oracle, std::uint64_t seed, int rounds,
                                              const NearIntegers& nearIntegers) {
    ExtendedOperands operands(seed);
    for (int i = 0; i < rounds; ++i) {
        const Extended a = nearIntegers(operands, operands.Any());
        ASSERT_NO_FATAL_FAILURE(ExpectSame(oracle, oracle.roundToInteger(a),
                                           Measure([&] { return RoundToInteger(a); }),
                                           "round " + Show(a)));
        // For draws of 0 to 69999, n runs from -35000 to 34999. The smallest denormal, 2^-16445,
        // and the overflow limit, 2^16384, lie 32829 powers of two apart, so a scale can cross the
        // whole range.
        const auto n = static_cast<std::int32_t>(operands.Below(70000)) - 35000;
        // The remainder keeps the sign of n: -34567 becomes -67, a scale that leaves ordinary
        // values in range.
        const std::int32_t scale = operands.Bit() ? n : n % 100;
        ASSERT_NO_FATAL_FAILURE(ExpectSame(oracle, oracle.scaleByPowerOfTwo(a, scale),
                                           Measure([&] { return ScaleByPowerOfTwo(a, scale); }),
                                           "scale " + Show(a) + " by 2^" + std::to_string(scale)));
    }
}

inline void CheckWideningAndNarrowing(const Oracle& oracle, std::uint64_t seed, int rounds) {
    ExtendedOperands operands(seed);
    for (int i = 0; i < rounds; ++i) {
        // C++17 evaluates the left operand of a shift first, so the bits are drawn before the
        // count. A shift of 12 or more clears the sign and exponent fields and leaves a subnormal
        // or zero, which unshifted bits would hardly ever give.
        const std::uint64_t bits = operands.Next() >> (operands.Bit() ? 0 : operands.Below(64));
        const double d = DoubleBits(bits).Value();
        ASSERT_NO_FATAL_FAILURE(ExpectSame(oracle, oracle.widen(d),
                                           Measure([&] { return Widen(d); }),
                                           "widen " + std::to_string(bits)));

        Extended a = operands.Any();
        if (operands.Bit() && a.IsFinite()) // around the double range and its bottom
            a = Extended(a.IsNegative(),
                         static_cast<std::uint16_t>(16383 + (operands.Bit() ? 1023 : -1022) - 60 +
                                                    static_cast<int>(operands.Below(120))),
                         a.Significand() | Extended::IntegerBit);
        for (int rounding = 0; rounding < 4; ++rounding) {
            const auto direction = static_cast<Rounding>(rounding);
            const FlaggedDouble expected = oracle.narrow(a, direction);
            // Flags left by the oracle must not be counted as raised by Narrow.
            ClearStatusFlags();
            const double inlined = Narrow(a, direction);
            const std::uint16_t inlineFlags = StatusFlags();
            ClearStatusFlags();
            const std::string what = "narrow " + Show(a) + " " + std::to_string(rounding);
            // Comparing bits tells -0 from +0 and lets identical NaNs match, which == would not.
            ASSERT_EQ(Bits(expected.value), Bits(inlined)) << what << ": " << oracle.name;
            ASSERT_EQ(expected.flags, inlineFlags) << what << ": " << oracle.name;
        }
    }
}

} // namespace vantrel::testing
