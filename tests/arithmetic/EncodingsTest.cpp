// Every operation of the extended arithmetic on every encoding class: the encodings the
// x87 rejects (unnormals, pseudo-zeros, pseudo-infinities, pseudo-NaNs) are invalid
// operands, and a pseudo-denormal is the value it encodes. Held here against those rules,
// on every processor; on x86, EncodingsAgainstX87Test holds the same operands against the
// unit itself.

#include "ArithmeticTest.h"
#include "EncodingTable.h"
#include "ExtendedBits.h"
#include "core/arithmetic/ExtendedMath.h"

#include <string>

namespace vantrel::testing {
namespace {

class Encodings : public ArithmeticTest {};

using Operation = OperationOnEncodings;

const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = OperationsOnEncodings({3, -70000, 70000});
    return operations;
}

std::string Describe(const Operation& operation, Extended a, Extended b) {
    return Show(a) + " " + operation.name + (operation.binary ? " " + Show(b) : "");
}

// A rejected operand: the indefinite NaN, invalid operation and nothing else; the
// comparison unordered, the store to double its default NaN, the store to an integer the
// integer indefinite, each with invalid operation alone.
void ExpectInvalid(Extended a, Extended b) {
    for (const Operation& operation : Operations()) {
        if (!a.IsUnsupported() && !(operation.binary && b.IsUnsupported()))
            continue;
        const Flagged result = Measure([&] { return operation.run(a, b); });
        ASSERT_TRUE(SameBits(result.value, Extended::Indefinite()))
            << Describe(operation, a, b) << " gave " << Show(result.value);
        ASSERT_EQ(result.flags, flags::InvalidOperation) << Describe(operation, a, b);
    }
    if (!a.IsUnsupported())
        return;
    ClearStatusFlags();
    ASSERT_EQ(Compare(a, b), Ordering::Unordered) << Show(a) << " against " << Show(b);
    ASSERT_EQ(Compare(b, a), Ordering::Unordered) << Show(b) << " against " << Show(a);
    ASSERT_EQ(StatusFlags(), flags::InvalidOperation);
    for (int rounding = 0; rounding < 4; ++rounding) {
        ClearStatusFlags();
        ASSERT_EQ(Bits(Narrow(a, static_cast<Rounding>(rounding))), 0xFFF8000000000000) << Show(a);
        ASSERT_EQ(StatusFlags(), flags::InvalidOperation);
    }
    ClearStatusFlags();
    ASSERT_EQ(IntegralToUint64(a), std::uint64_t{1} << 63) << Show(a);
    ASSERT_EQ(StatusFlags(), flags::InvalidOperation);
    ClearStatusFlags();
}

TEST_F(Encodings, RejectedEncodingsAreInvalidOperandsOfEveryOperation) {
    for (const NamedEncoding& a : EncodingTable())
        for (const NamedEncoding& b : EncodingTable())
            ASSERT_NO_FATAL_FAILURE(ExpectInvalid(a.value, b.value)) << a.name << ", " << b.name;
    RawEncodings raw(8087);
    for (int i = 0; i < 20000; ++i)
        ASSERT_NO_FATAL_FAILURE(ExpectInvalid(raw.Next(), raw.Next()));
}

// With a pseudo-denormal operand, every operation gives what it gives for the normal
// encoding of the same value, with the same flags but for denormal operand.
void ExpectValueOfPseudoDenormal(Extended a, Extended b) {
    constexpr std::uint16_t allButDenormal = flags::All & ~flags::DenormalOperand;
    const Extended ca = ValueEncoding(a), cb = ValueEncoding(b);
    for (const Operation& operation : Operations()) {
        if (!IsPseudoDenormal(a) && !(operation.binary && IsPseudoDenormal(b)))
            continue;
        const Flagged pseudo = Measure([&] { return operation.run(a, b); });
        const Flagged canonical = Measure([&] { return operation.run(ca, cb); });
        ASSERT_TRUE(SameBits(pseudo.value, canonical.value))
            << Describe(operation, a, b) << " gave " << Show(pseudo.value) << ", the value "
            << Show(canonical.value);
        ASSERT_EQ(pseudo.flags & allButDenormal, canonical.flags & allButDenormal)
            << Describe(operation, a, b);
    }
    if (!IsPseudoDenormal(a))
        return;
    ASSERT_EQ(Compare(a, b), Compare(ca, cb)) << Show(a) << " against " << Show(b);
    ASSERT_EQ(Compare(b, a), Compare(cb, ca)) << Show(b) << " against " << Show(a);
    for (int rounding = 0; rounding < 4; ++rounding)
        ASSERT_EQ(Bits(Narrow(a, static_cast<Rounding>(rounding))),
                  Bits(Narrow(ca, static_cast<Rounding>(rounding))))
            << Show(a);
    ClearStatusFlags();
}

TEST_F(Encodings, PseudoDenormalsAreTheValuesTheyEncode) {
    for (const NamedEncoding& a : EncodingTable())
        for (const NamedEncoding& b : EncodingTable())
            ASSERT_NO_FATAL_FAILURE(ExpectValueOfPseudoDenormal(a.value, b.value))
                << a.name << ", " << b.name;
    RawEncodings raw(80287);
    for (int i = 0; i < 20000; ++i) {
        const Extended a = raw.Next();
        const Extended pseudo(raw.Next().IsNegative(), 0, a.Significand() | Extended::IntegerBit);
        ASSERT_NO_FATAL_FAILURE(ExpectValueOfPseudoDenormal(pseudo, a));
        ASSERT_NO_FATAL_FAILURE(ExpectValueOfPseudoDenormal(a, pseudo));
    }
}

// The cases that differed from the x87 before: a zero plus a pseudo-denormal is its
// normal encoding, and pseudo-denormals order by value.
TEST_F(Encodings, PseudoDenormalsAddAndCompareByValue) {
    const Extended pseudo(false, 0, Extended::IntegerBit);
    const Flagged sum = Measure([&] { return Extended() + pseudo; });
    EXPECT_EQ(Show(sum.value), "0001:8000000000000000");
    EXPECT_EQ(sum.flags, flags::DenormalOperand);
    EXPECT_EQ(Show((Extended(true, 0, 0) - pseudo)), "8001:8000000000000000");
    EXPECT_EQ(
        Compare(Extended(false, 0, ~std::uint64_t{0}), Extended(false, 1, Extended::IntegerBit)),
        Ordering::Greater);
    EXPECT_EQ(Compare(Extended(false, 1, Extended::IntegerBit), pseudo), Ordering::Equal);
    EXPECT_EQ(Compare(Extended(true, 0, 0x7FFFFFFFFFFFFFFF), pseudo.Negated()), Ordering::Greater);
}

} // namespace
} // namespace vantrel::testing
