/*
 * Checks both texts and, when both pass, computes and formats the dew point.
 */
#include "cli/Reading.h"

#include "core/DewPoint.h"
#include "core/FormatTwoDecimals.h"
#include "core/InputChecks.h"

namespace vantrel::cli {

ReadingOutcome Calculate(const std::string& humidity, const std::string& temperature) {
    const auto temperatureValue = AcceptedValue(InputField::Temperature, temperature);
    const auto humidityValue = AcceptedValue(InputField::Humidity, humidity);
    ReadingOutcome outcome;
    outcome.temperatureFails = !temperatureValue;
    outcome.humidityFails = !humidityValue;
    // Both checks have already run, so one call can report both failures; the text stays empty
    // unless both passed.
    if (temperatureValue && humidityValue)
        outcome.dewPoint = FormatTwoDecimals(DewPoint(*humidityValue, *temperatureValue));
    return outcome;
}

} // namespace vantrel::cli
