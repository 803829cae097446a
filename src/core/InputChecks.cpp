/*
 * Turns field text into an accepted number or nothing, and reports failures through the window.
 * The silent AcceptedValue and the interactive checks share one FieldRule per field, so their
 * bounds agree. Check returns nothing, so CheckBoth learns the outcome from the shared
 * InputsValid.
 */
#include "core/InputChecks.h"

#include "core/DecimalMark.h"
#include "core/Exceptions.h"
#include "core/FloatingPoint.h"
#include "core/TextToNumber.h"

namespace vantrel {

bool InputsValid = false;

namespace {

struct FieldRule {
    double lowest;
    double highest;
    const char* message;
};

constexpr FieldRule HumidityRule{20.0, 100.0, HumidityMessage};
constexpr FieldRule TemperatureRule{0.0, 50.0, TemperatureMessage};

const FieldRule& RuleOf(InputField field) {
    return field == InputField::Humidity ? HumidityRule : TemperatureRule;
}

void Check(InputWindow& window, InputField field) {
    if (AcceptedValue(field, window.FieldText(field)))
        return;
    window.ShowMessage(MessageOf(field));
    window.FocusField(field);
    InputsValid = false;
}

} // namespace

const char* MessageOf(InputField field) {
    return RuleOf(field).message;
}

std::optional<double> AcceptedValue(InputField field, const std::string& text) {
    return AcceptedValue(field, text, DecimalMark);
}

std::optional<double> AcceptedValue(InputField field, const std::string& text, char decimalMark) {
    const FieldRule& rule = RuleOf(field);
    double value;
    // EMathError derives from Exception, so its handler must come first or InitFloatingPoint would
    // be skipped.
    try {
        value = TextToNumber(text, decimalMark);
    } catch (const EMathError&) {
        // An error of the processor leaves its environment to be set up afresh before
        // anything else computes; TextToNumber restores it itself for EConvertError.
        InitFloatingPoint();
        return std::nullopt;
    } catch (const Exception&) {
        return std::nullopt;
    }
    // The negated comparison also rejects NaN, which passes the first test; for humidity, 20 and
    // 100 are accepted and 100.5 is not.
    if (value > rule.highest || !(value >= rule.lowest))
        return std::nullopt;
    return value;
}

void CheckHumidity(InputWindow& window) {
    Check(window, InputField::Humidity);
}

void CheckTemperature(InputWindow& window) {
    Check(window, InputField::Temperature);
}

bool CheckBoth(InputWindow& window) {
    // Set before the loop because a failing check only clears it; an earlier failure would
    // otherwise persist.
    InputsValid = true;
    for (const InputField field : CheckOrder)
        Check(window, field);
    return InputsValid;
}

} // namespace vantrel
