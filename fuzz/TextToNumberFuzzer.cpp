// Any byte string read as a field text gives a double, EConvertError or EOverflow;
// never a crash, and the control word and status flags are as the caller left them (on
// x86, the processor's own x87 words too: the core never touches them).
// A number that was read is written with two decimals, and that text reads back.
//
// The first byte chooses the decimal mark ("." or ","); the rest is the text.

#include "core/DecimalMark.h"
#include "core/Exceptions.h"
#include "core/FloatingPoint.h"
#include "core/FormatTwoDecimals.h"
#include "core/TextToNumber.h"

#if defined(__x86_64__) || defined(__i386__)
#include "HardwareWords.h"
#endif

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    using namespace vantrel::testing;
    if (size == 0)
        return 0;
    InitFloatingPoint();
    DecimalMark = (data[0] & 1) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
#if defined(__x86_64__) || defined(__i386__)
    const std::uint16_t hardwareWord = HardwareControlWord();
#endif

    double value;
    try {
        value = TextToNumber(text);
    } catch (const EConvertError&) {
        value = 0.0;
    } catch (const EOverflow&) {
        value = 0.0;
    }
    Require(ControlWord() == StartupControlWord && StatusFlags() == 0);
#if defined(__x86_64__) || defined(__i386__)
    Require(HardwareControlWord() == hardwareWord && HardwareFlags() == 0);
#endif

    // Any other exception, or none, from reading back aborts the run.
    const std::string written = FormatTwoDecimals(value);
    try {
        TextToNumber(written);
    } catch (...) {
        std::abort();
    }
    return 0;
}
