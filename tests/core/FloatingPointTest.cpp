/*
 * Checks the floating-point environment, a control word with sticky status flags, and how its
 * conditions become exceptions. Arithmetic only records flags; RaiseFloatingPointErrors later
 * throws for those that the word in force does not leave as flags, and InitFloatingPoint restores
 * the start-up state. Word and flags outlast a call, so the word is set before a condition is
 * produced.
 */
#include "CoreTestSupport.h"
#include "core/Exceptions.h"
#include "core/arithmetic/Extended.h"

#include <thread>

namespace vantrel::testing {
namespace {

// Word and flags are disturbed first, so the values expected afterwards can only come from
// InitFloatingPoint.
TEST(InitFloatingPoint, PutsTheStartupEnvironmentInForce) {
    SetControlWord(0x0C7F);
    RaiseAllFlags();
    InitFloatingPoint();
    EXPECT_EQ(ControlWord(), 0x1332);
    EXPECT_EQ(StatusFlags(), 0);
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

const Extended Zero;
const Extended One = ExtendedFromInteger(1);
// Less the bias 16383, the exponents make Huge 2^16369 and Tiny 2^-16367. Their squares, 2^32738
// and 2^-32734, fall beyond either end of the extended range.
const Extended Huge(false, 0x7FF0, Extended::IntegerBit);
const Extended Tiny(false, 0x0010, Extended::IntegerBit);

// The throw must also clear the flags, or the next call would meet the previous condition again.
template <typename Error> void ExpectRaises(void (*produce)(), std::uint16_t word) {
    SetControlWord(word);
    produce();
    EXPECT_THROW(RaiseFloatingPointErrors(), Error);
    EXPECT_EQ(StatusFlags(), 0);
}

void DivideByZero() {
    (void)(One / Zero);
}
void Overflow() {
    (void)(Huge * Huge);
}
void Invalid() {
    (void)(Zero / Zero);
}
void UnderflowAndInexact() {
    (void)(Tiny * Tiny);
}

TEST_F(RaiseFloatingPointErrorsTest, TurnsTheConditionsOfTheStartupWordIntoErrors) {
    ExpectRaises<EZeroDivide>(DivideByZero, StartupControlWord);
    ExpectRaises<EOverflow>(Overflow, StartupControlWord);
    ExpectRaises<EInvalidOp>(Invalid, StartupControlWord);
    // Invalid ranks before division by zero and overflow, division by zero before
    // overflow.
    SetControlWord(StartupControlWord);
    RaiseAllFlags();
    EXPECT_THROW(RaiseFloatingPointErrors(), EInvalidOp);
    SetStatusFlags(flags::ZeroDivide | flags::Overflow);
    EXPECT_THROW(RaiseFloatingPointErrors(), EZeroDivide);
}

TEST_F(RaiseFloatingPointErrorsTest, LeavesFlagOnlyConditionsAlone) {
    SetControlWord(StartupControlWord);
    UnderflowAndInexact();
    EXPECT_EQ(StatusFlags(), flags::Underflow | flags::Inexact);
    EXPECT_NO_THROW(RaiseFloatingPointErrors());
    EXPECT_EQ(StatusFlags(), flags::Underflow | flags::Inexact);
    // Under the scan word even invalid, division by zero and overflow stay mere flags.
    SetControlWord(ScanControlWord);
    RaiseAllFlags();
    EXPECT_NO_THROW(RaiseFloatingPointErrors());
    EXPECT_EQ(StatusFlags(), flags::All);
}

// What an error handler does after catching a math error: back to the start-up state.
TEST_F(RaiseFloatingPointErrorsTest, InitFloatingPointRecoversAfterACaughtError) {
    // This word differs from the start-up word 0x1332 only in its rounding bits, so overflow still
    // throws and the restored word can be told apart.
    SetControlWord(0x1F32);
    try {
        Overflow();
        RaiseFloatingPointErrors();
        FAIL();
    } catch (const EMathError&) {
        InitFloatingPoint();
    }
    EXPECT_EQ(ControlWord(), StartupControlWord);
    EXPECT_EQ(StatusFlags(), 0);
}

// The environment belongs to the thread.
TEST_F(RaiseFloatingPointErrorsTest, EachThreadHasItsOwnEnvironment) {
    SetControlWord(ScanControlWord);
    RaiseAllFlags();
    // Neither starting value equals the one expected below, so a thread that stored nothing would
    // fail the test.
    std::uint16_t otherWord = 0, otherFlags = 1;
    std::thread other([&] {
        otherWord = ControlWord();
        otherFlags = StatusFlags();
    });
    other.join();
    EXPECT_EQ(otherWord, StartupControlWord);
    EXPECT_EQ(otherFlags, 0);
    EXPECT_EQ(ControlWord(), ScanControlWord);
}

} // namespace
} // namespace vantrel::testing
