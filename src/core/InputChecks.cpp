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

const FieldRule& RuleOf(InputField field) {
    return field == InputField::Humidity ? HumidityRule : TemperatureRule;
}

void Check(InputWindow& window, const FieldRule& rule) {
    if (AcceptedValue(rule.field, window.FieldText(rule.field)))
        return;
    window.ShowMessage(rule.message);
    window.FocusField(rule.field);
    InputsValid = false;
}

} // namespace

const char* MessageOf(InputField field) {
    return RuleOf(field).message;
}

std::optional<double> AcceptedValue(InputField field, const std::string& text) {
    const FieldRule& rule = RuleOf(field);
    double value;
    try {
        value = TextToNumber(text);
    } catch (const EMathError&) {
        // An error of the processor leaves its environment to be set up afresh before
        // anything else computes; TextToNumber restores it itself for EConvertError.
        InitFloatingPoint();
        return std::nullopt;
    } catch (const Exception&) {
        return std::nullopt;
    }
    if (value > rule.highest || !(value >= rule.lowest))
        return std::nullopt;
    return value;
}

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
