// The core against what a C programmer would use instead: the scan against strtod,
// the two-decimal writer against snprintf("%.2f"), and one whole calculation as the
// window and the command line make it (Calculate: the two checks, the formula, the
// writer), and the humidity check of a field into which a megabyte of text was pasted;
// the primitives of the formula alone, and the worst arguments known of them.
//
// Every round reads its inputs from memory (FromMemory.h), and every benchmark checks the
// result of its rounds against the same function called once outside the loop, or
// against what it must be: a wrong result ends the benchmark with an error, which the
// test bench.core_benchmark_results looks for after one short run of every benchmark.
//
//   build/bench/core_benchmark --benchmark_repetitions=5 --benchmark_report_aggregates_only

#include "FromMemory.h"
#include "core/Calculation.h"
#include "core/DewPoint.h"
#include "core/FloatingPoint.h"
#include "core/FormatTwoDecimals.h"
#include "core/InputChecks.h"
#include "core/TextToNumber.h"
#include "core/arithmetic/DoubleBits.h"
#include "core/arithmetic/ExtendedMath.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using vantrel::bench::FromMemory;

bool SameDouble(double a, double b) {
    return vantrel::DoubleBits::Of(a).Bits() == vantrel::DoubleBits::Of(b).Bits();
}

// Ends the benchmark with an error unless the rounds gave what they should. A benchmark
// whose rounds give a number checks its last round's; one whose rounds give a text makes
// a fresh one each round, as a caller would (a text kept from round to round would time
// its assignment too), and checks one more round of the same body after the loop.
void ExpectResult(benchmark::State& state, bool asExpected) {
    if (!asExpected)
        state.SkipWithError("a round gave another result than its inputs must");
}

const std::string& FieldText(int index) {
    static const std::string texts[] = {"65",    "18.5",   " 20 ",
                                        "99.99", "1e-400", "123456789012345678901234567890"};
    return texts[index];
}

void SetFieldTextLabel(benchmark::State& state) {
    state.SetLabel("\"" + FieldText(static_cast<int>(state.range(0))) + "\"");
}

void BM_TextToNumber(benchmark::State& state) {
    vantrel::InitFloatingPoint();
    const std::string& text = FieldText(static_cast<int>(state.range(0)));
    const double expected = vantrel::TextToNumber(text);
    double value = 0;
    for (auto _ : state) {
        value = vantrel::TextToNumber(FromMemory(text));
        benchmark::DoNotOptimize(value);
    }
    ExpectResult(state, SameDouble(value, expected));
    SetFieldTextLabel(state);
}
BENCHMARK(BM_TextToNumber)->DenseRange(0, 5);

void BM_Strtod(benchmark::State& state) {
    const std::string& text = FieldText(static_cast<int>(state.range(0)));
    const double expected = std::strtod(text.c_str(), nullptr);
    double value = 0;
    for (auto _ : state) {
        value = std::strtod(FromMemory(text).c_str(), nullptr);
        benchmark::DoNotOptimize(value);
    }
    ExpectResult(state, SameDouble(value, expected));
    SetFieldTextLabel(state);
}
BENCHMARK(BM_Strtod)->DenseRange(0, 5);

const double values[] = {11.318786767, -20.348309, 0.125, 1234567.891, 1.5e18};

void BM_FormatTwoDecimals(benchmark::State& state) {
    vantrel::InitFloatingPoint();
    const double& value = values[state.range(0)];
    const std::string expected = vantrel::FormatTwoDecimals(value);
    const auto round = [&] { return vantrel::FormatTwoDecimals(FromMemory(value)); };
    for (auto _ : state) {
        std::string text = round();
        benchmark::DoNotOptimize(text);
    }
    ExpectResult(state, round() == expected);
}
BENCHMARK(BM_FormatTwoDecimals)->DenseRange(0, 4);

std::string SnprintfTwoDecimals(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

void BM_SnprintfTwoDecimals(benchmark::State& state) {
    const double& value = values[state.range(0)];
    const std::string expected = SnprintfTwoDecimals(value);
    const auto round = [&] { return SnprintfTwoDecimals(FromMemory(value)); };
    for (auto _ : state) {
        std::string text = round();
        benchmark::DoNotOptimize(text);
    }
    ExpectResult(state, round() == expected);
}
BENCHMARK(BM_SnprintfTwoDecimals)->DenseRange(0, 4);

struct Reading {
    std::string humidity, temperature;
};

// What the window and the command line do with the two texts of a reading.
std::string Calculation(const Reading& reading) {
    return vantrel::Calculate(reading.humidity, reading.temperature).dewPoint;
}

// The dew point of a reading by the formula and the writer, from its two values: what
// every round of a calculation benchmark must give.
std::string DewPointOf(double rh, double t) {
    return vantrel::FormatTwoDecimals(vantrel::DewPoint(rh, t));
}

void BM_WholeCalculation(benchmark::State& state) {
    vantrel::InitFloatingPoint();
    const Reading reading{"65", "18"};
    const auto round = [&] { return Calculation(FromMemory(reading)); };
    for (auto _ : state) {
        std::string result = round();
        benchmark::DoNotOptimize(result);
    }
    ExpectResult(state, round() == DewPointOf(65, 18));
}
BENCHMARK(BM_WholeCalculation);

// The same over 4,096 different readings with two decimals (seeded), taken in turn: what
// a file of readings costs, where no branch that depends on the values can be learnt.
void BM_WholeCalculationVaried(benchmark::State& state) {
    vantrel::InitFloatingPoint();
    std::mt19937 random(1);
    std::uniform_int_distribution<int> rhHundredths(2000, 10000), tHundredths(0, 5000);
    std::vector<Reading> readings(4096);
    std::vector<std::string> dewPoints;
    const auto text = [](int hundredths) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d.%02d", hundredths / 100, hundredths % 100);
        return std::string(digits);
    };
    for (Reading& reading : readings) {
        reading = {text(rhHundredths(random)), text(tHundredths(random))};
        dewPoints.push_back(DewPointOf(vantrel::TextToNumber(reading.humidity),
                                       vantrel::TextToNumber(reading.temperature)));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        std::string result = Calculation(readings[next++ % readings.size()]);
        benchmark::DoNotOptimize(result);
    }
    bool allAsExpected = true;
    for (std::size_t index = 0; index < readings.size(); ++index)
        allAsExpected = allAsExpected && Calculation(readings[index]) == dewPoints[index];
    ExpectResult(state, allAsExpected);
}
BENCHMARK(BM_WholeCalculationVaried);

// The two primitives and the formula alone, on the arguments a calculation of 65 % at
// 18 degrees gives them.
void BM_Primitives(benchmark::State& state) {
    using namespace vantrel;
    InitFloatingPoint();
    const Extended fraction(true, 16380, 0xD7A3B2E5F1C4A9B3);  // about -0.21
    const Extended pressure(false, 16393, 0xA8F5C28F5C28F5C3); // about 1350 Pa
    const double rh = 65, t = 18;
    bool asExpected = true;
    switch (state.range(0)) {
    case 0: {
        const Extended expected = TwoToTheMinusOne(fraction);
        Extended result;
        for (auto _ : state) {
            result = TwoToTheMinusOne(FromMemory(fraction));
            benchmark::DoNotOptimize(result);
        }
        asExpected = SameBits(result, expected);
        break;
    }
    case 1: {
        const Extended expected = LnOf2TimesLog2(pressure);
        Extended result;
        for (auto _ : state) {
            result = LnOf2TimesLog2(FromMemory(pressure));
            benchmark::DoNotOptimize(result);
        }
        asExpected = SameBits(result, expected);
        break;
    }
    default: {
        const double expected = DewPoint(65, 18);
        double result = 0;
        for (auto _ : state) {
            result = DewPoint(FromMemory(rh), FromMemory(t));
            benchmark::DoNotOptimize(result);
        }
        asExpected = SameDouble(result, expected);
        break;
    }
    }
    ExpectResult(state, asExpected);
    static const char* const labels[] = {"2^f - 1", "ln 2 * log2 x", "DewPoint"};
    state.SetLabel(labels[state.range(0)]);
    ClearStatusFlags();
}
BENCHMARK(BM_Primitives)->DenseRange(0, 2);

// The hardest arguments known of the two primitives, warm: the ones that once stalled
// (tiny arguments decided bit by bit, encodings the x87 rejects) and ones whose results
// lie next to a rounding boundary, which the fast approximations leave to the slow path.
// The time of the worst is the bound a caller can count on.
struct HardArgument {
    const char* label;
    bool logarithm;
    vantrel::Extended argument;
};

const HardArgument hardArguments[] = {
    {"2^f-1 017F:C155EDA6BDE65FC8 (tiny)", false, {false, 0x017F, 0xC155EDA6BDE65FC8}},
    {"2^f-1 3BF7:C155EDA6BDE65FC8 (2^-1000)", false, {false, 0x3BF7, 0xC155EDA6BDE65FC8}},
    {"2^f-1 0000:0DDE3D5CEE84B1CE (subnormal)", false, {false, 0, 0x0DDE3D5CEE84B1CE}},
    {"2^f-1 3E80:0000000000000000 (pseudo-zero)", false, {false, 0x3E80, 0}},
    {"2^f-1 3FFD:0000000000000001 (unnormal)", false, {false, 0x3FFD, 1}},
    {"2^f-1 3FB9:C155EDA6BDE65FC8 (2^-70)", false, {false, 0x3FB9, 0xC155EDA6BDE65FC8}},
    {"2^f-1 3F7C:C155EDA6BDE65FC8 (2^-131, boundary)", false, {false, 0x3F7C, 0xC155EDA6BDE65FC8}},
    {"2^f-1 BF7C:C155EDA6BDE65FC8 (-2^-131, boundary)", false, {true, 0x3F7C, 0xC155EDA6BDE65FC8}},
    {"ln 403F:8000000000000010 (boundary)", true, {false, 0x403F, 0x8000000000000010}},
    {"ln 3FFB:FFFFFFFFFFFFFFEA (boundary)", true, {false, 0x3FFB, 0xFFFFFFFFFFFFFFEA}},
    {"ln 3FFF:0000000000000000 (pseudo-zero)", true, {false, 0x3FFF, 0}},
};

void BM_HardArguments(benchmark::State& state) {
    using namespace vantrel;
    InitFloatingPoint();
    const HardArgument& hard = hardArguments[state.range(0)];
    const auto primitive = [&](Extended argument) {
        return hard.logarithm ? LnOf2TimesLog2(argument) : TwoToTheMinusOne(argument);
    };
    const Extended expected = primitive(hard.argument);
    Extended result;
    for (auto _ : state) {
        result = primitive(FromMemory(hard.argument));
        benchmark::DoNotOptimize(result);
    }
    ExpectResult(state, SameBits(result, expected));
    ClearStatusFlags();
    state.SetLabel(hard.label);
}
BENCHMARK(BM_HardArguments)
    ->DenseRange(0, static_cast<int>(std::size(hardArguments)) - 1)
    ->Unit(benchmark::kMicrosecond);

// A window whose humidity field holds one long text, as the window hands it over (a
// copy), and whose message box is answered at once.
class PastedWindow : public vantrel::InputWindow {
public:
    explicit PastedWindow(std::string text) : text_(std::move(text)) {}
    std::string FieldText(vantrel::InputField) override { return text_; }
    void ShowMessage(const std::string&) override { ++messages; }
    void FocusField(vantrel::InputField) override {}
    long messages = 0;

private:
    std::string text_;
};

constexpr std::size_t Megabyte = 1 << 20;

std::string PastedText(int index) {
    switch (index) {
    case 0: // a number: zero, read to its last digit, and out of range
        return "0." + std::string(Megabyte - 2, '0');
    case 1: // digits only: a number far too large
        return std::string(Megabyte, '7');
    case 2: // a good value with a megabyte of text behind it
        return "65" + std::string(Megabyte - 2, 'x');
    default: // text that is not a number from its first character
        return std::string(Megabyte, 'x');
    }
}

void BM_CheckPastedMegabyte(benchmark::State& state) {
    static const char* const labels[] = {"0.000...", "777...", "65xxx...", "xxx..."};
    vantrel::InitFloatingPoint();
    PastedWindow window(PastedText(static_cast<int>(state.range(0))));
    for (auto _ : state)
        vantrel::CheckHumidity(FromMemory(window));
    if (window.messages != static_cast<long>(state.iterations()))
        state.SkipWithError("the check passed a text it must reject");
    state.SetLabel(labels[state.range(0)]);
    state.SetBytesProcessed(
        static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) * Megabyte));
}
BENCHMARK(BM_CheckPastedMegabyte)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
