#include "CoreTestSupport.h"
#include "Exceptions.h"

namespace vantrel::testing {
namespace {

constexpr std::uint16_t PrecisionAndRounding = 0x0F00;

TEST(InitFloatingPoint, PutsTheStartupEnvironmentInForce) {
    const std::uint16_t towardZeroSinglePrecision = 0x0C7F;
    asm volatile("fldcw %0" : : "m"(towardZeroSinglePrecision));
    RaiseAllFlags();
    InitFloatingPoint();
    EXPECT_EQ(ControlWord(), 0x1332);
    // 64-bit significand, to nearest; the hardware keeps every exception masked.
    EXPECT_EQ(HardwareControlWord() & PrecisionAndRounding, 0x0300);
    EXPECT_EQ(HardwareControlWord() & 0x3F, 0x3F);
    EXPECT_EQ(HardwareFlags(), 0);
    EXPECT_EQ(HardwareTagWord(), 0xFFFF) << "register stack not empty";
}

TEST(ExceptionMessages, AreTheProgramsOwn) {
    EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
    EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
    EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
    EXPECT_EQ(EConvertError("x").Message(), "'x' is not a valid floating point value");
    const EMathError& math = EOverflow();
    const Exception& base = math;
    EXPECT_STREQ(base.what(), "Floating point overflow");
}

class RaiseFloatingPointErrorsTest : public CoreTest {};

template <typename Error> void ExpectRaises(void (*produce)(), std::uint16_t word) {
    SetControlWord(word);
    produce();
    EXPECT_THROW(RaiseFloatingPointErrors(), Error);
    EXPECT_EQ(HardwareFlags(), 0);
}

void DivideByZero() {
    volatile long double zero = 0.0L, result = 1.0L / zero;
    (void)result;
}
void Overflow() {
    volatile long double huge = 1e4000L, result = huge * huge;
    (void)result;
}
void Invalid() {
    volatile long double zero = 0.0L, result = zero / zero;
    (void)result;
}
void UnderflowAndInexact() {
    volatile long double tiny = 1e-4000L, result = tiny * tiny;
    (void)result;
}

TEST_F(RaiseFloatingPointErrorsTest, TurnsTheConditionsOfTheStartupWordIntoErrors) {
    ExpectRaises<EZeroDivide>(DivideByZero, StartupControlWord);
    ExpectRaises<EOverflow>(Overflow, StartupControlWord);
    ExpectRaises<EInvalidOp>(Invalid, StartupControlWord);
    // Invalid ranks before division by zero and overflow.
    SetControlWord(StartupControlWord);
    RaiseAllFlags();
    EXPECT_THROW(RaiseFloatingPointErrors(), EInvalidOp);
}

TEST_F(RaiseFloatingPointErrorsTest, LeavesFlagOnlyConditionsAlone) {
    SetControlWord(StartupControlWord);
    UnderflowAndInexact();
    EXPECT_NO_THROW(RaiseFloatingPointErrors());
    SetControlWord(ScanControlWord);
    RaiseAllFlags();
    EXPECT_NO_THROW(RaiseFloatingPointErrors());
}

// What an error handler does after catching a math error: back to the start-up state.
TEST_F(RaiseFloatingPointErrorsTest, InitFloatingPointRecoversAfterACaughtError) {
    SetControlWord(0x1F32);
    try {
        Overflow();
        RaiseFloatingPointErrors();
        FAIL();
    } catch (const EMathError&) {
        InitFloatingPoint();
    }
    EXPECT_EQ(ControlWord(), StartupControlWord);
    EXPECT_EQ(HardwareControlWord() & PrecisionAndRounding, 0x0300);
    EXPECT_EQ(HardwareFlags(), 0);
}

} // namespace
} // namespace vantrel::testing
