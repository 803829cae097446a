// The processor's own x87 unit, read with our own instructions: InitFloatingPoint puts it
// into the start-up state, and no other call of the core touches it afterwards.

#include "HardwareWords.h"

#include "CoreTestSupport.h"
#include "core/DewPoint.h"
#include "core/Exceptions.h"
#include "core/FormatTwoDecimals.h"
#include "core/InputChecks.h"
#include "core/TextToNumber.h"

namespace vantrel::testing {
namespace {

TEST(X87Unit, InitFloatingPointPutsItIntoTheStartupState) {
    LoadHardwareControlWord(0x0C7F); // single precision, toward zero
    RaiseAllHardwareFlags();
    InitFloatingPoint();
    // 64-bit significand, to nearest, as the start-up word has it; the unit keeps every
    // exception masked, since the libraries on the thread expect no trap.
    EXPECT_EQ(HardwareControlWord(), 0x1332 | 0x3F);
    EXPECT_EQ(HardwareFlags(), 0);
    EXPECT_EQ(HardwareTagWord(), 0xFFFF) << "register stack not empty";
}

// Every entry point of the core, on texts and values that raise every condition it
// meets, with an unusual word and flags left set in the unit: both stay as they were.
TEST(X87Unit, NoCallOfTheCoreChangesItsWords) {
    InitFloatingPoint();
    RaiseAllHardwareFlags();
    const std::uint16_t word = 0x0F3F, flags = HardwareFlags();
    LoadHardwareControlWord(word);
    for (const char* text : {"18.5", "1e-400", "1e400", "1e4999", "abc", "0.1e-4950"}) {
        try {
            TextToNumber(text);
        } catch (const Exception&) {
        }
    }
    for (double value : {11.3187867, -1e300, 5e-324, 1e18}) {
        FormatTwoDecimals(value);
        DewPoint(65, value);
    }
    try {
        DewPoint(0, 20);
    } catch (const Exception&) {
    }
    EXPECT_EQ(HardwareControlWord(), word);
    EXPECT_EQ(HardwareFlags(), flags);
    InitFloatingPoint();
}

} // namespace
} // namespace vantrel::testing
