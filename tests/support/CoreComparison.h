#pragma once

// Runs one text or one value through the core and through the x87 implementation and
// says how they differ, if at all: the same double bits, the same text, the same error
// kind. Shared by the differential test and the differential fuzzer. x86 only.

#include "X87Environment.h"
#include "X87Implementation.h"
#include "core/DecimalMark.h"
#include "core/Exceptions.h"
#include "core/FloatingPoint.h"
#include "core/FormatTwoDecimals.h"
#include "core/TextToNumber.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace vantrel::testing {

// A conversion's outcome: its double's bits, or the kind of error it raised.
struct Outcome {
    enum Kind { Number, ConvertError, Overflow, OtherError } kind = Number;
    std::uint64_t bits = 0;
    bool operator==(const Outcome& other) const { return kind == other.kind && bits == other.bits; }
};

template <typename Conversion> Outcome OutcomeOf(Conversion conversion) {
    Outcome outcome;
    try {
        const double value = conversion();
        std::memcpy(&outcome.bits, &value, sizeof value);
    } catch (const EConvertError&) {
        outcome.kind = Outcome::ConvertError;
    } catch (const EOverflow&) {
        outcome.kind = Outcome::Overflow;
    } catch (const Exception&) {
        outcome.kind = Outcome::OtherError;
    }
    return outcome;
}

// Both implementations from the program's start-up environment.
inline Outcome CoreReads(const std::string& text) {
    InitFloatingPoint();
    return OutcomeOf([&] { return TextToNumber(text); });
}
inline Outcome X87Reads(const std::string& text) {
    x87reference::InitFloatingPoint();
    const Outcome outcome = OutcomeOf([&] { return x87reference::TextToNumber(text); });
    InitFloatingPoint();
    return outcome;
}

inline std::string CoreWrites(double value) {
    InitFloatingPoint();
    return FormatTwoDecimals(value);
}
inline std::string X87Writes(double value) {
    x87reference::InitFloatingPoint();
    std::string text = x87reference::FormatTwoDecimals(value);
    InitFloatingPoint();
    return text;
}

} // namespace vantrel::testing
