// Any byte string through the core and through the x87 implementation (the same
// procedures on the processor's own unit): read as a field text, both give the same
// double bits or the same error kind; read as a double (its first eight bytes), both
// write the same two-decimal text. x86 only.
//
// The first byte chooses the decimal mark ("." or ","); the rest is the text.

#include "CoreComparison.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    using namespace vantrel::testing;
    if (size == 0)
        return 0;
    DecimalMark = (data[0] & 1) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!(CoreReads(text) == X87Reads(text)))
        std::abort();

    double value = 0;
    std::memcpy(&value, text.data(), text.size() < sizeof value ? text.size() : sizeof value);
    if (CoreWrites(value) != X87Writes(value))
        std::abort();
    return 0;
}
