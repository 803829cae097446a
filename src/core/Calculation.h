#pragma once

// One calculation from the two texts of a reading, as the window makes it when its button
// is pressed: the field checks in CheckOrder, then the dew point of the two values,
// written with two decimals. The window, the command line and the benchmarks all
// calculate through it.

#include "core/InputChecks.h"

#include <array>
#include <cstddef>
#include <string>

namespace vantrel {

struct Calculation {
    // The fields whose check fails, in CheckOrder; none when the reading is accepted.
    std::array<InputField, CheckOrder.size()> failures{};
    std::size_t failureCount = 0;
    // As the window shows it, when no check fails; empty otherwise.
    std::string dewPoint;

    bool Accepted() const { return failureCount == 0; }
    InputField FirstFailure() const { return failures[0]; } // when not accepted
};

// With the decimal mark given, for both the reading and the writing.
Calculation Calculate(const std::string& humidity, const std::string& temperature,
                      char decimalMark);

// With DecimalMark, read once for the whole calculation.
Calculation Calculate(const std::string& humidity, const std::string& temperature);

} // namespace vantrel
