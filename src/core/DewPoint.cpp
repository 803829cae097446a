#include "DewPoint.h"

#include "ExtendedMath.h"
#include "FloatingPoint.h"
#include "X87.h"

namespace vantrel {

namespace {

// Held in extended precision as written: 17.62L is not the double 17.62 widened, and the
// difference reaches the last bits of most results.
constexpr long double MagnusA = 17.62L;
constexpr long double MagnusB = 243.12L;         // degrees Celsius
constexpr long double LnPressureAtZero = 6.415L; // ln of the saturation pressure at 0 degrees, Pa
constexpr long double PerCent = 100.0L;

// Each step's errors are raised as it ends, so the first failing step is the one reported.
template <typename Value> Value Checked(Value value) {
    x87::Settle(value);
    RaiseFloatingPointErrors();
    return value;
}

} // namespace

double DewPoint(double rh, double t) {
    x87::ClearExceptions();
    long double humidity = rh;
    long double temperature = t;
    x87::Settle(humidity);
    x87::Settle(temperature);

    const long double saturationPressure =
        Checked(ExpExtended(MagnusA * temperature / (MagnusB + temperature) + LnPressureAtZero));
    const long double vapourPressure = Checked(saturationPressure / PerCent * humidity);
    const long double magnusTerm = Checked(LnExtended(vapourPressure) - LnPressureAtZero);
    const double magnusTermDouble = static_cast<double>(magnusTerm);
    const double denominator = Checked(static_cast<double>(MagnusA - magnusTerm));
    return Checked(static_cast<double>(static_cast<long double>(magnusTermDouble) /
                                       static_cast<long double>(denominator) * MagnusB));
}

} // namespace vantrel
