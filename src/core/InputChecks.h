#pragma once

// The checks that decide whether an entry field holds an acceptable input.
//
// A check reads its field's text, converts it with TextToNumber and compares the value
// with its inclusive bounds. A failing check tells the user, puts the focus back into
// its field and clears InputsValid, in that order; it never changes the field's text.
// A passing check does nothing at all.

#include <array>
#include <optional>
#include <string>

namespace vantrel {

enum class InputField {
    Humidity,    // relative humidity, per cent
    Temperature, // degrees Celsius
};

// What the checks need from the window that owns the fields.
class InputWindow {
public:
    virtual ~InputWindow() = default;
    virtual std::string FieldText(InputField field) = 0;
    // Returns only when the user has dismissed the message.
    virtual void ShowMessage(const std::string& message) = 0;
    // An ordinary focus change: it may run the other field's check before it returns.
    virtual void FocusField(InputField field) = 0;
};

inline constexpr const char* HumidityMessage =
    "This is not a valid RH value. Inputs must be numbers in the range 20-100";
inline constexpr const char* TemperatureMessage =
    "This is not a valid Temperature. Inputs must be numbers in the range 0-50";

// The order in which CheckBoth runs the checks, and in which every failure of a reading
// is reported: the temperature first.
inline constexpr std::array<InputField, 2> CheckOrder = {InputField::Temperature,
                                                         InputField::Humidity};

// The message that a failing check of the field shows.
const char* MessageOf(InputField field);

// The field's value when `text` passes its check, read as the field reads it; nothing when
// the text is not a number or the value lies outside the field's bounds. The rule of the
// checks below, for callers without a window.
std::optional<double> AcceptedValue(InputField field, const std::string& text);

// The same with the decimal mark given rather than DecimalMark's.
std::optional<double> AcceptedValue(InputField field, const std::string& text, char decimalMark);

// Set only by CheckBoth, cleared by every failing check, read only by CheckBoth.
extern bool InputsValid;

void CheckHumidity(InputWindow& window);
void CheckTemperature(InputWindow& window);

// Sets InputsValid, runs the checks in CheckOrder, each whatever the one before gave, and
// returns InputsValid.
bool CheckBoth(InputWindow& window);

} // namespace vantrel
