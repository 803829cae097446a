// The core against what a C programmer would use instead: the scan against strtod,
// the two-decimal writer against snprintf("%.2f"), and one whole calculation as the
// calculate command runs it (two scans, the formula, the writer), and the humidity check
// of a field into which a megabyte of text was pasted.
//
//   build/bench/core_benchmark --benchmark_repetitions=5 --benchmark_report_aggregates_only

#include "DewPoint.h"
#include "FloatingPoint.h"
#include "FormatTwoDecimals.h"
#include "InputChecks.h"
#include "TextToNumber.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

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
    for (auto _ : state) {
        double value = vantrel::TextToNumber(text);
        benchmark::DoNotOptimize(value);
    }
    SetFieldTextLabel(state);
}
BENCHMARK(BM_TextToNumber)->DenseRange(0, 5);

void BM_Strtod(benchmark::State& state) {
    const std::string& text = FieldText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double value = std::strtod(text.c_str(), nullptr);
        benchmark::DoNotOptimize(value);
    }
    SetFieldTextLabel(state);
}
BENCHMARK(BM_Strtod)->DenseRange(0, 5);

const double values[] = {11.318786767, -20.348309, 0.125, 1234567.891, 1.5e18};

void BM_FormatTwoDecimals(benchmark::State& state) {
    vantrel::InitFloatingPoint();
    const double value = values[state.range(0)];
    for (auto _ : state) {
        std::string text = vantrel::FormatTwoDecimals(value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatTwoDecimals)->DenseRange(0, 4);

void BM_SnprintfTwoDecimals(benchmark::State& state) {
    const double value = values[state.range(0)];
    for (auto _ : state) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        std::string text(buffer);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SnprintfTwoDecimals)->DenseRange(0, 4);

void BM_WholeCalculation(benchmark::State& state) {
    vantrel::InitFloatingPoint();
    const std::string humidity = "65", temperature = "18";
    for (auto _ : state) {
        const double rh = vantrel::TextToNumber(humidity);
        const double t = vantrel::TextToNumber(temperature);
        std::string result = vantrel::FormatTwoDecimals(vantrel::DewPoint(rh, t));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_WholeCalculation);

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
        vantrel::CheckHumidity(window);
    if (window.messages != static_cast<long>(state.iterations()))
        state.SkipWithError("the check passed a text it must reject");
    state.SetLabel(labels[state.range(0)]);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Megabyte));
}
BENCHMARK(BM_CheckPastedMegabyte)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
