// The portable 128-bit integers (two 64-bit halves, what a 32-bit target gets) against the
// compiler's own __int128, operation by operation, on seeded random operands and the
// values at the edges: the same bits for every result. Built where __int128 exists.

#include "core/arithmetic/PortableInt128.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace vantrel::testing {
namespace {

__extension__ typedef unsigned __int128 Native;
__extension__ typedef __int128 NativeSigned;
using Portable = portable::Uint128;
using PortableSigned = portable::Int128;

Native ToNative(Portable value) {
    // The high half is widened before the shift, since shifting a 64-bit value by 64 is undefined.
    return (Native{value.High()} << 64) | value.Low();
}
Portable ToPortable(Native value) {
    return Portable::FromHalves(static_cast<std::uint64_t>(value >> 64),
                                static_cast<std::uint64_t>(value));
}

// Random values of every size, and the ones where carries, borrows and signs turn.
std::vector<Native> Operands(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    // The edge values come first, so the tests also pair them with one another; a count below 11
    // still returns these 11.
    std::vector<Native> values = {0,
                                  1,
                                  2,
                                  ~std::uint64_t{0},
                                  Native{1} << 63,
                                  Native{1} << 64,
                                  (Native{1} << 64) - 1,
                                  Native{1} << 127,
                                  (Native{1} << 127) - 1,
                                  ~Native{0},
                                  ~Native{0} - 1};
    while (static_cast<int>(values.size()) < count) {
        const Native value = (Native{random()} << 64) | random();
        // Unshifted, a random value would almost never have an empty high half. Shifts of 0 to 127
        // spread the lengths: 100 leaves at most 28 bits.
        values.push_back(value >> (random() % 128));
    }
    return values;
}

std::string Hex(Native value) {
    // Two groups of 16 digits and the terminator take 33 bytes.
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(value >> 64),
                  static_cast<unsigned long long>(value));
    return text;
}

// Reads variables named a and b where it is used, so code with one operand or none still defines
// both for the message. It expands to a fatal assertion: the first difference ends the test, and
// it can stand only in a function returning void.
#define EXPECT_SAME(portable, native, what)                                                        \
    ASSERT_EQ(Hex(ToNative(portable)), Hex(native))                                                \
        << what << " of " << Hex(static_cast<Native>(a)) << ", " << Hex(static_cast<Native>(b))

TEST(PortableInt128, UnsignedOperationsGiveTheBuiltInResults) {
    const std::vector<Native> operands = Operands(128, 300);
    for (const Native a : operands) {
        for (const Native b : operands) {
            const Portable pa = ToPortable(a), pb = ToPortable(b);
            EXPECT_SAME(pa + pb, a + b, "+");
            EXPECT_SAME(pa - pb, a - b, "-");
            // Products are kept modulo 2^128: the largest value squared gives 1.
            EXPECT_SAME(pa * pb, a * b, "*");
            EXPECT_SAME(pa & pb, a & b, "&");
            EXPECT_SAME(pa | pb, a | b, "|");
            EXPECT_SAME(pa ^ pb, a ^ b, "^");
            // Zero is among the operands, and dividing the built-in type by it is undefined.
            if (b != 0) {
                EXPECT_SAME(pa / pb, a / b, "/");
                EXPECT_SAME(pa % pb, a % b, "%");
            }
            // The high halves decide unless they are equal: 2^64 exceeds 2^64 - 1 although its low
            // half is zero.
            ASSERT_EQ(pa < pb, a < b) << Hex(a) << " < " << Hex(b);
            ASSERT_EQ(pa == pb, a == b) << Hex(a) << " == " << Hex(b);
            ASSERT_EQ(pa >= pb, a >= b) << Hex(a) << " >= " << Hex(b);
        }
        const Native b = 0;
        EXPECT_SAME(~ToPortable(a), ~a, "~");
        EXPECT_SAME(-ToPortable(a), -a, "unary -");
        // The built-in shift is undefined from 128 on. Within the range, 0 and 64 are the delicate
        // counts: joining halves with shifts of n and 64 - n would there shift a half by 64.
        for (int n = 0; n < 128; ++n) {
            EXPECT_SAME(ToPortable(a) << n, a << n, "<< " + std::to_string(n));
            EXPECT_SAME(ToPortable(a) >> n, a >> n, ">> " + std::to_string(n));
        }
        // Conversions to integers keep the low bits, while bool depends on the whole value: 2^64
        // gives 0 here but true below.
        ASSERT_EQ(static_cast<std::uint64_t>(ToPortable(a)), static_cast<std::uint64_t>(a));
        ASSERT_EQ(static_cast<int>(ToPortable(a)), static_cast<int>(a));
        ASSERT_EQ(static_cast<bool>(ToPortable(a)), a != 0);
    }
}

TEST(PortableInt128, SignedOperationsGiveTheBuiltInResults) {
    const std::vector<Native> operands = Operands(129, 200);
    for (const Native bitsA : operands) {
        const auto a = static_cast<NativeSigned>(bitsA);
        const PortableSigned pa(ToPortable(bitsA));
        for (const Native bitsB : operands) {
            const auto b = static_cast<NativeSigned>(bitsB);
            const PortableSigned pb(ToPortable(bitsB));
            // The built-in signed operations overflow into undefined behaviour; two's
            // complement makes them the unsigned ones, which is what the portable type gives.
            EXPECT_SAME(Portable(pa + pb), bitsA + bitsB, "signed +");
            EXPECT_SAME(Portable(pa - pb), bitsA - bitsB, "signed -");
            EXPECT_SAME(Portable(pa * pb), bitsA * bitsB, "signed *");
            // Here the sign matters: all ones is -1 and so below 1, while the unsigned comparison
            // puts it above.
            ASSERT_EQ(pa < pb, a < b) << Hex(bitsA) << " < " << Hex(bitsB) << " signed";
        }
        const Native b = 0;
        // The minimum, -2^127, has no positive counterpart and negates to itself.
        EXPECT_SAME(Portable(-pa), -bitsA, "signed unary -");
        // The built-in shift copies the sign bit, so -2^127 shifted right by 127 is -1, not 1.
        for (int n = 0; n < 128; ++n)
            EXPECT_SAME(Portable(pa >> n), static_cast<Native>(a >> n),
                        "signed >> " + std::to_string(n));
        ASSERT_EQ(static_cast<std::int64_t>(pa), static_cast<std::int64_t>(a));
    }
}

TEST(PortableInt128, ConvertsIntegersAsTheBuiltInTypesDo) {
    for (const std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-5},
                                     std::int64_t{7}, INT64_MIN, INT64_MAX}) {
        const Native a = 0, b = 0;
        // A negative value must fill the high half with ones even when it goes straight to the
        // unsigned type: -5 becomes 2^128 - 5.
        EXPECT_SAME(Portable(value), static_cast<Native>(value), "from " + std::to_string(value));
        EXPECT_SAME(Portable(PortableSigned(value)),
                    static_cast<Native>(static_cast<NativeSigned>(value)),
                    "signed from " + std::to_string(value));
    }
    constexpr Portable quotient = (~Portable{} / Portable{10}); // usable in constant expressions
    // 2^128 ends in the digit 6, so the largest value ends in 5 and leaves 5 when divided by 10.
    static_assert(quotient * Portable{10} + Portable{5} == ~Portable{});
}

} // namespace
} // namespace vantrel::testing
