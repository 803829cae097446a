#include "X87Environment.h"
#include "X87Implementation.h"
#include "X87Instructions.h"

namespace vantrel::x87reference {

namespace {

// Held in extended precision as written: 17.62L is not the double 17.62 widened, and the
// difference reaches the last bits of most results.
constexpr long double MagnusA = 17.62L;
constexpr long double MagnusB = 243.12L;         // degrees Celsius
constexpr long double LnPressureAtZero = 6.415L; // ln of the saturation pressure at 0 degrees, Pa
constexpr long double PerCent = 100.0L;

// The end of one step: when asked, the step's errors are raised here, before the next
// step runs.
template <bool CheckEachStep, typename Value> Value Step(Value value) {
    if (CheckEachStep) {
        x87::Settle(value);
        RaiseFloatingPointErrors();
    }
    return value;
}

template <bool CheckEachStep> double Compute(double rh, double t) {
    long double humidity = rh;
    long double temperature = t;
    x87::Settle(humidity);
    x87::Settle(temperature);

    const long double saturationPressure = Step<CheckEachStep>(
        ExpExtended(MagnusA * temperature / (MagnusB + temperature) + LnPressureAtZero));
    const long double vapourPressure = Step<CheckEachStep>(saturationPressure / PerCent * humidity);
    const long double magnusTerm =
        Step<CheckEachStep>(LnOf2TimesLog2(vapourPressure) - LnPressureAtZero);
    const double magnusTermDouble = static_cast<double>(magnusTerm);
    const double denominator = Step<CheckEachStep>(static_cast<double>(MagnusA - magnusTerm));
    double dewPoint =
        Step<CheckEachStep>(static_cast<double>(static_cast<long double>(magnusTermDouble) /
                                                static_cast<long double>(denominator) * MagnusB));
    x87::Settle(dewPoint);
    return dewPoint;
}

} // namespace

double DewPoint(double rh, double t) {
    // A stale flag that the word makes an error would be taken for one of ours; flags
    // that are never errors (an inexact result before the call) may stay.
    if (PendingErrors(x87::StoreStatusWord()) != 0)
        x87::ClearExceptions();
    const double dewPoint = Compute<false>(rh, t);
    if (PendingErrors(x87::StoreStatusWord()) == 0)
        return dewPoint;
    // Something failed: run again, testing after each step, so that the error raised is
    // the one of the first step that failed.
    x87::ClearExceptions();
    return Compute<true>(rh, t);
}

} // namespace vantrel::x87reference
