// Any two 80-bit patterns through every operation of the extended arithmetic, the
// encodings the x87 rejects among them, which texts and doubles cannot carry. Everywhere:
// a rejected operand gives the indefinite NaN (or its kin) with invalid operation alone,
// and a pseudo-denormal the result of the value it encodes. On x86 every operation the
// unit has alike is compared with it, bits and flags.
//
// Input: a byte choosing the rounding of the store to double, then the two patterns (ten
// bytes each, significand first, as the x87 stores them) and a 32-bit scale; missing bytes
// are zero.

#include "EncodingTable.h"
#include "ExtendedBits.h"
#include "core/FloatingPoint.h"
#include "core/arithmetic/Extended.h"
#include "core/arithmetic/ExtendedMath.h"

#if defined(__x86_64__) || defined(__i386__)
#include "X87Operations.h"
#define VANTREL_X87_ORACLE 1
#endif

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using namespace vantrel;
using testing::Flagged;
using testing::Measure;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

Extended Pattern(const std::uint8_t* bytes) {
    std::uint64_t significand;
    std::uint16_t top;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&top, bytes + 8, 2);
    return Extended((top & 0x8000) != 0, top & 0x7FFF, significand);
}

using Binary = std::function<Extended(Extended, Extended)>;

// The rules that hold on every processor, for an operation of one or two operands.
void CheckRules(const Binary& operation, Extended a, Extended b, bool binary) {
    const Flagged result = Measure([&] { return operation(a, b); });
    if (a.IsUnsupported() || (binary && b.IsUnsupported())) {
        Require(SameBits(result.value, Extended::Indefinite()));
        Require(result.flags == flags::InvalidOperation);
        return;
    }
    if (testing::IsPseudoDenormal(a) || (binary && testing::IsPseudoDenormal(b))) {
        const Flagged value = Measure(
            [&] { return operation(testing::ValueEncoding(a), testing::ValueEncoding(b)); });
        Require(SameBits(result.value, value.value));
        const std::uint16_t allButDenormal = flags::All & ~flags::DenormalOperand;
        Require((result.flags & allButDenormal) == (value.flags & allButDenormal));
    }
}

#ifdef VANTREL_X87_ORACLE
namespace hardware = x87reference;

void RequireSame(const hardware::Measured<Extended>& expected, const Flagged& ours) {
    Require(SameBits(expected.value, ours.value));
    Require(expected.flags == ours.flags);
}

void CompareWithUnit(Extended a, Extended b, std::int32_t n, int rounding) {
    using hardware::Operation;
    RequireSame(hardware::Arithmetic(Operation::Add, a, b), Measure([&] { return a + b; }));
    RequireSame(hardware::Arithmetic(Operation::Subtract, a, b), Measure([&] { return a - b; }));
    RequireSame(hardware::Arithmetic(Operation::Multiply, a, b), Measure([&] { return a * b; }));
    RequireSame(hardware::Arithmetic(Operation::Divide, a, b), Measure([&] { return a / b; }));
    RequireSame(hardware::Arithmetic(Operation::Divide, a, b),
                Measure([&] { return a / Divisor(b); }));
    RequireSame(hardware::RoundToInteger(a), Measure([&] { return RoundToInteger(a); }));
    RequireSame(hardware::ScaleByPowerOfTwo(a, n),
                Measure([&] { return ScaleByPowerOfTwo(a, n); }));

    const auto ordering = hardware::Compare(a, b);
    ClearStatusFlags();
    Require(Compare(a, b) == ordering.value && StatusFlags() == ordering.flags);

    const auto narrowed = hardware::Narrow(a, rounding);
    ClearStatusFlags();
    const double ours = Narrow(a, static_cast<Rounding>(rounding));
    Require(std::memcmp(&ours, &narrowed.value, sizeof ours) == 0 &&
            StatusFlags() == narrowed.flags);
    ClearStatusFlags();

    // Which operands the logarithm rejects (fyl2x rounds its values differently).
    const auto logarithm = hardware::Fyl2x(LnOf2, a);
    const Flagged ourLogarithm = Measure([&] { return LnOf2TimesLog2(a); });
    Require((logarithm.flags & flags::InvalidOperation) ==
            (ourLogarithm.flags & flags::InvalidOperation));
}
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, 25> bytes{};
    std::memcpy(bytes.data(), data, size < bytes.size() ? size : bytes.size());
    const int rounding = bytes[0] & 3;
    const Extended a = Pattern(&bytes[1]), b = Pattern(&bytes[11]);
    std::int32_t n;
    std::memcpy(&n, &bytes[21], 4);
    n %= 40000; // beyond this, every finite value over- or underflows alike

    for (const testing::OperationOnEncodings& operation : testing::OperationsOnEncodings({n})) {
        CheckRules(operation.run, a, b, operation.binary);
        CheckRules(operation.run, b, a, operation.binary);
    }
    ClearStatusFlags();
    const Ordering ordering = Compare(a, b);
    const bool rejected = a.IsUnsupported() || b.IsUnsupported();
    Require(!rejected ||
            (ordering == Ordering::Unordered && StatusFlags() == flags::InvalidOperation));
    ClearStatusFlags();
    (void)Narrow(a, static_cast<Rounding>(rounding));
    (void)IntegralToUint64(a);
    ClearStatusFlags();
#ifdef VANTREL_X87_ORACLE
    CompareWithUnit(a, b, n, rounding);
#endif
    return 0;
}
