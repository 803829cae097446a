#include "core/InputChecks.h"

#include "CoreTestSupport.h"

#include <map>
#if defined(__x86_64__) || defined(__i386__)
#include "HardwareWords.h"
#endif

namespace vantrel::testing {
namespace {

// The texts the user reads, written out here rather than taken from the code under test.
const std::string Humidity =
    "This is not a valid RH value. Inputs must be numbers in the range 20-100";
const std::string Temperature =
    "This is not a valid Temperature. Inputs must be numbers in the range 0-50";

// A window without focus rules: it records what the checks asked of it, and the value
// of InputsValid at each request, so that the order of the failure actions shows.
class RecordingWindow : public InputWindow {
public:
    std::map<InputField, std::string> texts{{InputField::Humidity, "20"},
                                            {InputField::Temperature, "0"}};
    std::vector<std::string> requests;

    std::string FieldText(InputField field) override { return texts.at(field); }
    void ShowMessage(const std::string& message) override {
        requests.push_back(Describe("show", InputsValid) + message);
    }
    void FocusField(InputField field) override {
        requests.push_back(Describe("focus", InputsValid) +
                           (field == InputField::Humidity ? "humidity" : "temperature"));
    }

    static std::string Describe(const char* request, bool valid) {
        return std::string(request) + (valid ? " (valid) " : " (invalid) ");
    }
};

struct SingleCheckCase {
    InputField field;
    const char* text;
    bool passes;
    char mark;
};

void RunCheck(InputField field, InputWindow& window) {
    if (field == InputField::Humidity)
        CheckHumidity(window);
    else
        CheckTemperature(window);
}

class InputCheckTest : public CoreTest {};

TEST_F(InputCheckTest, AcceptsExactlyTheNumbersWithinTheBounds) {
    const InputField H = InputField::Humidity, T = InputField::Temperature;
    const SingleCheckCase cases[] = {
        // Bounds are inclusive and exact.
        {H, "20", true, '.'},
        {H, "100", true, '.'},
        {H, "19.99", false, '.'},
        {H, "100.01", false, '.'},
        {H, "0", false, '.'},
        {H, "150", false, '.'},
        {T, "0", true, '.'},
        {T, "50", true, '.'},
        {T, "25.5", true, '.'},
        {T, "-0", true, '.'},
        {T, "-1", false, '.'},
        {T, "50.5", false, '.'},
        {T, "60", false, '.'},
        // Just outside a bound by the smallest step a double can show.
        {H, "100.00000000000001", false, '.'},
        {T, "-4.9406564584124654e-324", false, '.'},
        // Exponents.
        {H, "5e1", true, '.'},
        {H, "2e1", true, '.'},
        {H, "1e3", false, '.'},
        // A value that rounds to a bound is the bound.
        {H, "19.99999999999999999", true, '.'},
        // Texts that read as zero.
        {T, ".", true, '.'},
        {H, ".", false, '.'},
        {T, "1e-400", true, '.'},
        // Texts that are not numbers.
        {H, "", false, '.'},
        {T, "", false, '.'},
        {H, "   ", false, '.'},
        {T, "abc", false, '.'},
        {H, "20%", false, '.'},
        {T, "1,5", false, '.'},
        {H, "\t20", false, '.'},
        {H, " 20 ", true, '.'},
        // Beyond the double range, and beyond the extended range.
        {T, "1e400", false, '.'},
        {T, "-2e308", false, '.'},
        {H, "1e5000", false, '.'},
        // The separator of the user's settings.
        {T, "25,5", true, ','},
        {T, "25.5", false, ','},
        {H, "99,999", true, ','},
    };
    for (const SingleCheckCase& c : cases) {
        DecimalMarkScope mark(c.mark);
        RecordingWindow window;
        window.texts[c.field] = c.text;
        InputsValid = true;

        RunCheck(c.field, window);

        SCOPED_TRACE(std::string("text <") + c.text + "> with mark " + c.mark);
        if (c.passes) {
            EXPECT_TRUE(window.requests.empty());
            EXPECT_TRUE(InputsValid);
            continue;
        }
        const bool humidity = c.field == InputField::Humidity;
        // The message first, then the focus, and only then is InputsValid cleared.
        const std::vector<std::string> expected = {
            "show (valid) " + (humidity ? Humidity : Temperature),
            std::string("focus (valid) ") + (humidity ? "humidity" : "temperature")};
        EXPECT_EQ(window.requests, expected);
        EXPECT_FALSE(InputsValid);
        EXPECT_EQ(window.texts.at(c.field), c.text);
    }
}

TEST_F(InputCheckTest, APassingCheckLeavesAClearedFlagCleared) {
    RecordingWindow window;
    InputsValid = false;
    CheckHumidity(window);
    CheckTemperature(window);
    EXPECT_FALSE(InputsValid);
    EXPECT_TRUE(window.requests.empty());
}

// An overflow is an error of the processor: the check that catches it sets the whole
// environment up afresh, whatever word its caller had in force.
TEST_F(InputCheckTest, AnOverflowLeavesTheStartupEnvironment) {
    const std::uint16_t doublePrecisionCallerWord = 0x1232;
    const struct {
        const char* text;
        bool overflows; // otherwise the text is simply not a number
    } cases[] = {{"1e400", true}, {"-2e308", true}, {"1e5000", false}, {"abc", false}};
    for (const auto& c : cases) {
        SetControlWord(doublePrecisionCallerWord);
        RecordingWindow window;
        window.texts[InputField::Temperature] = c.text;
        CheckTemperature(window);

        SCOPED_TRACE(c.text);
        EXPECT_EQ(window.requests.size(), 2u);
        EXPECT_EQ(StatusFlags(), 0);
        if (!c.overflows) {
            // The conversion itself puts the caller's word back.
            EXPECT_EQ(ControlWord(), doublePrecisionCallerWord);
            continue;
        }
        EXPECT_EQ(ControlWord(), StartupControlWord);
#if defined(__x86_64__) || defined(__i386__)
        // The processor's own unit is set up afresh too, its exceptions masked.
        EXPECT_EQ(HardwareControlWord(), StartupControlWord | flags::All);
        EXPECT_EQ(HardwareFlags(), 0);
        EXPECT_EQ(HardwareTagWord(), 0xFFFF) << "register stack not empty";
#endif
    }
}

TEST_F(InputCheckTest, CheckBothRunsBothChecksTemperatureFirst) {
    struct Case {
        const char* humidity;
        const char* temperature;
        bool result;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"65", "18", true, {}},
        {"19", "18", false, {Humidity}},
        {"65", "51", false, {Temperature}},
        {"x", "y", false, {Temperature, Humidity}},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        window.texts = {{InputField::Humidity, c.humidity},
                        {InputField::Temperature, c.temperature}};
        InputsValid = false; // whatever an earlier check left behind

        const bool result = CheckBoth(window);

        SCOPED_TRACE(std::string(c.humidity) + " / " + c.temperature);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(InputsValid, c.result);
        std::vector<std::string> shown;
        for (const std::string& request : window.requests)
            if (request.rfind("show", 0) == 0)
                shown.push_back(request.substr(request.find(") ") + 2));
        EXPECT_EQ(shown, c.messages);
    }
}

// A window that moves the focus the way the main window does: the control it considers
// entered runs its check when the focus leaves it; the new control is entered only if
// that check did not take the focus back; a field entered by the program has its whole
// text selected. A check's own focus change is such a move, so checks nest.
enum class Control { HumidityField, TemperatureField, Result, Button };

class FocusingWindow : public InputWindow {
public:
    FocusingWindow(const char* humidity, const char* temperature, Control focus)
        : focused(focus), entered(focus), humidity_(humidity), temperature_(temperature) {}

    Control focused;
    Control entered;
    bool selectedByProgram = false;
    std::vector<std::string> messages;

    std::string FieldText(InputField field) override {
        return field == InputField::Humidity ? humidity_ : temperature_;
    }
    void ShowMessage(const std::string& message) override { messages.push_back(message); }
    void FocusField(InputField field) override {
        const Control target =
            field == InputField::Humidity ? Control::HumidityField : Control::TemperatureField;
        if (focused == target)
            return;
        focused = target;
        if (entered == target) {
            // The focus came back to the control that was never left.
            selectedByProgram = true;
            return;
        }
        RunExitHandlerOfEnteredControl();
        if (focused != target)
            return; // the check took the focus back: the move is abandoned
        entered = target;
        selectedByProgram = true;
    }

private:
    void RunExitHandlerOfEnteredControl() {
        if (entered == Control::HumidityField)
            CheckHumidity(*this);
        else if (entered == Control::TemperatureField)
            CheckTemperature(*this);
    }

    std::string humidity_;
    std::string temperature_;
};

TEST_F(InputCheckTest, NestedChecksGiveTheDesignedMessageSequences) {
    const char *good = "50", *bad = "abc";
    const auto H = Control::HumidityField, T = Control::TemperatureField;
    const auto R = Control::Result, B = Control::Button;
    struct Case {
        const char* humidity;
        const char* temperature;
        Control focus;
        std::vector<std::string> messages;
        Control focusAfter;
        bool selectedByProgram;
    };
    const Case cases[] = {
        {bad, bad, H, {Temperature, Humidity, Humidity}, H, true},
        {bad, bad, T, {Temperature, Humidity, Temperature}, T, true},
        {bad, bad, R, {Temperature, Humidity, Temperature}, T, true},
        {bad, bad, B, {Temperature, Humidity, Temperature}, T, true},
        {good, bad, H, {Temperature}, T, true},
        {good, bad, T, {Temperature}, T, false},
        {good, bad, R, {Temperature}, T, true},
        {good, bad, B, {Temperature}, T, true},
        {bad, good, H, {Humidity}, H, false},
        {bad, good, T, {Humidity}, H, true},
        {bad, good, R, {Humidity}, H, true},
        {bad, good, B, {Humidity}, H, true},
        {good, good, H, {}, H, false},
        {good, good, T, {}, T, false},
        {good, good, R, {}, R, false},
        {good, good, B, {}, B, false},
    };
    for (const Case& c : cases) {
        FocusingWindow window(c.humidity, c.temperature, c.focus);

        const bool result = CheckBoth(window);

        SCOPED_TRACE(std::string(c.humidity) + " / " + c.temperature + ", focus " +
                     std::to_string(static_cast<int>(c.focus)));
        EXPECT_EQ(result, c.messages.empty());
        EXPECT_EQ(InputsValid, c.messages.empty());
        EXPECT_EQ(window.messages, c.messages);
        EXPECT_EQ(window.focused, c.focusAfter);
        EXPECT_EQ(window.entered, c.focusAfter);
        EXPECT_EQ(window.selectedByProgram, c.selectedByProgram);
    }
}

} // namespace
} // namespace vantrel::testing
