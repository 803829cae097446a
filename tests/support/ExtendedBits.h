#pragma once

// What the tests say of an extended value and of an operation on one: its bits as
// text, for failure messages, and the value with the conditions the operation flagged.

#include "core/arithmetic/Extended.h"
#include "core/arithmetic/StatusFlags.h"

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

namespace vantrel::testing {

// Sign and exponent, then the significand, in hexadecimal: "3fff:8000000000000000".
inline std::string Show(Extended x) {
    std::ostringstream text;
    text << std::hex << std::setfill('0') << std::setw(4) << x.SignAndExponent() << ':'
         << std::setw(16) << x.Significand();
    return text.str();
}

struct Flagged {
    Extended value;
    std::uint16_t flags;
};

// Runs the operation with no flag set before it, and leaves none set after it.
template <typename Operation> Flagged Measure(Operation operation) {
    ClearStatusFlags();
    const Extended value = operation();
    const std::uint16_t flags = StatusFlags();
    ClearStatusFlags();
    return {value, flags};
}

} // namespace vantrel::testing
