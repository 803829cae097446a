/*
 * Runs the field checks, collects the failures and computes the dew point only when there are
 * none.
 */
#include "core/Calculation.h"

#include "core/DecimalMark.h"
#include "core/DewPoint.h"
#include "core/FormatTwoDecimals.h"

#include <optional>

namespace vantrel {

Calculation Calculate(const std::string& humidity, const std::string& temperature,
                      char decimalMark) {
    Calculation calculation;
    std::optional<double> humidityValue, temperatureValue;
    // The loop goes on after a failure, so that both fields can be reported.
    for (const InputField field : CheckOrder) {
        const bool isHumidity = field == InputField::Humidity;
        std::optional<double>& value = isHumidity ? humidityValue : temperatureValue;
        value = AcceptedValue(field, isHumidity ? humidity : temperature, decimalMark);
        if (!value)
            calculation.failures[calculation.failureCount++] = field;
    }
    if (calculation.Accepted())
        calculation.dewPoint =
            FormatTwoDecimals(DewPoint(*humidityValue, *temperatureValue), decimalMark);
    return calculation;
}

Calculation Calculate(const std::string& humidity, const std::string& temperature) {
    // Passing the global by value keeps one mark for both checks and the output.
    return Calculate(humidity, temperature, DecimalMark);
}

} // namespace vantrel
