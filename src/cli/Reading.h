#pragma once

// One reading, RH and T as texts, taken as the window takes its two fields: the same
// checks in the same order, the same calculation, the same two decimals.

#include <string>

namespace vantrel::cli {

struct ReadingOutcome {
    // In the order the window checks them: the temperature first.
    bool temperatureFails = false;
    bool humidityFails = false;
    std::string dewPoint; // as the window shows it, when neither fails
};

ReadingOutcome Calculate(const std::string& humidity, const std::string& temperature);

} // namespace vantrel::cli
