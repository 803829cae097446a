#include "InputChecks.h"

#include "Exceptions.h"
#include "FloatingPoint.h"
#include "TextToNumber.h"

namespace vantrel {

bool InputsValid = false;

namespace {

struct FieldRule {
    InputField field;
    double lowest;
    double highest;
    const char* message;
};

constexpr FieldRule HumidityRule{InputField::Humidity, 20.0, 100.0, HumidityMessage};
constexpr FieldRule TemperatureRule{InputField::Temperature, 0.0, 50.0, TemperatureMessage};

bool IsAcceptable(const std::string& text, const FieldRule& rule) {
    double value;
    try {
        value = TextToNumber(text);
    } catch (const EMathError&) {
        // An error of the processor leaves its environment to be set up afresh before
        // anything else computes; TextToNumber restores it itself for EConvertError.
        InitFloatingPoint();
        return false;
    } catch (const Exception&) {
        return false;
    }
    if (value > rule.highest)
        return false;
    return value >= rule.lowest;
}

void Check(InputWindow& window, const FieldRule& rule) {
    if (IsAcceptable(window.FieldText(rule.field), rule))
        return;
    window.ShowMessage(rule.message);
    window.FocusField(rule.field);
    InputsValid = false;
}

} // namespace

void CheckHumidity(InputWindow& window) {
    Check(window, HumidityRule);
}

void CheckTemperature(InputWindow& window) {
    Check(window, TemperatureRule);
}

bool CheckBoth(InputWindow& window) {
    InputsValid = true;
    CheckTemperature(window);
    CheckHumidity(window);
    return InputsValid;
}

} // namespace vantrel
