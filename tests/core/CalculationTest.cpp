#include "core/Calculation.h"

#include "CoreTestSupport.h"
#include "core/DewPoint.h"
#include "core/FormatTwoDecimals.h"
#include "core/TextToNumber.h"

#include <cstdio>
#include <random>
#include <vector>

namespace vantrel::testing {
namespace {

struct CalculationCase {
    std::string humidity, temperature;
    char mark;
    std::vector<InputField> failures; // in the order they must be reported
    std::string dewPoint;
};

std::vector<InputField> FailuresOf(const Calculation& calculation) {
    return {calculation.failures.begin(),
            calculation.failures.begin() + static_cast<std::ptrdiff_t>(calculation.failureCount)};
}

class CalculationTest : public CoreTest {};

// Each reading with the mark given, while DecimalMark holds the other one: the mark given
// is the one read and written.
TEST_F(CalculationTest, ChecksBothFieldsThenWritesTheDewPoint) {
    using F = InputField;
    const std::vector<CalculationCase> cases = {
        {"65", "18", '.', {}, "11.32"},
        {"65", "18,5", ',', {}, "11,79"},
        {" 100 ", "0", '.', {}, "0.00"},
        {"20", "0", ',', {}, "-20,35"},
        {"100", "50", '.', {}, "50.00"},
        {"20", "50", '.', {}, "20.92"},
        {"65", "18.5", ',', {F::Temperature}, ""},
        {"65,0", "18", '.', {F::Humidity}, ""},
        {"19.99", "18", '.', {F::Humidity}, ""},
        {"65", "50.01", '.', {F::Temperature}, ""},
        {"10", "60", '.', {F::Temperature, F::Humidity}, ""},
        {"", "abc", ',', {F::Temperature, F::Humidity}, ""},
        // A value beyond the double range is an error of the arithmetic: the reading is
        // refused, and the next one is calculated as if nothing had happened.
        {"1e400", "18", '.', {F::Humidity}, ""},
        {"65", "18", '.', {}, "11.32"},
    };
    for (const auto& c : cases) {
        DecimalMarkScope other(c.mark == ',' ? '.' : ',');
        const Calculation calculation = Calculate(c.humidity, c.temperature, c.mark);
        const std::string reading = "\"" + c.humidity + "\" \"" + c.temperature + "\"";
        EXPECT_EQ(FailuresOf(calculation), c.failures) << reading;
        EXPECT_EQ(calculation.Accepted(), c.failures.empty()) << reading;
        EXPECT_EQ(calculation.dewPoint, c.dewPoint) << reading;
        EXPECT_EQ(ControlWord(), StartupControlWord) << reading;
        if (!c.failures.empty()) {
            EXPECT_EQ(calculation.FirstFailure(), c.failures.front()) << reading;
            // A refused reading computes nothing, and its checks leave no flag behind.
            EXPECT_EQ(StatusFlags(), 0) << reading;
        }
    }
}

TEST_F(CalculationTest, WithoutAMarkReadsAndWritesDecimalMark) {
    DecimalMarkScope comma(',');
    EXPECT_EQ(Calculate("65", "18,5").dewPoint, "11,79");
    EXPECT_FALSE(Calculate("65", "18.5").Accepted());
}

std::string Text(const char* format, double value, char mark) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    for (char* c = text; *c != '\0'; ++c)
        if (*c == '.')
            *c = mark;
    return text;
}

// The calculation is the window's: its checks' values, the formula and the writer, over
// seeded readings with two decimals and with seventeen digits, in and out of range.
TEST_F(CalculationTest, AgreesWithTheChecksTheFormulaAndTheWriter) {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> rhValue(15.0, 105.0), tValue(-5.0, 55.0);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        const char mark = i % 2 == 0 ? '.' : ',';
        const char* format = i % 4 < 2 ? "%.2f" : "%.17g";
        const std::string humidity = Text(format, rhValue(random), mark);
        const std::string temperature = Text(format, tValue(random), mark);
        DecimalMarkScope same(mark);
        const auto rh = AcceptedValue(InputField::Humidity, humidity);
        const auto t = AcceptedValue(InputField::Temperature, temperature);
        const Calculation calculation = Calculate(humidity, temperature, mark);
        ASSERT_EQ(calculation.Accepted(), rh && t) << humidity << " " << temperature;
        if (!calculation.Accepted())
            continue;
        ++accepted;
        ASSERT_EQ(calculation.dewPoint,
                  FormatTwoDecimals(DewPoint(TextToNumber(humidity), TextToNumber(temperature))))
            << humidity << " " << temperature;
    }
    EXPECT_GT(accepted, 10000);
}

} // namespace
} // namespace vantrel::testing
