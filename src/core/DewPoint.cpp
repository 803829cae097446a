#include "core/DewPoint.h"

#include "core/FloatingPoint.h"
#include "core/arithmetic/ExtendedMath.h"

namespace vantrel {

namespace {

// Held in extended precision as written: 17.62 in extended is not the double 17.62
// widened, and the difference reaches the last bits of most results.
constexpr Extended MagnusA{false, 16387, 0x8CF5C28F5C28F5C3};          // 17.62
constexpr Extended MagnusB{false, 16390, 0xF31EB851EB851EB8};          // 243.12, degrees Celsius
constexpr Extended LnPressureAtZero{false, 16385, 0xCD47AE147AE147AE}; // 6.415, ln of Pa
constexpr Divisor PerCent{Extended{false, 16389, 0xC800000000000000}}; // 100

// The end of one step: the errors of its conditions are raised here, before the next
// step runs.
template <typename Value> Value Step(Value value) {
    RaiseFloatingPointErrors();
    return value;
}

} // namespace

double DewPoint(double rh, double t) {
    // A stale flag that the word makes an error would be taken for one of ours; flags
    // that are never errors (an inexact result before the call) may stay.
    if (PendingErrors(StatusFlags()) != 0)
        ClearStatusFlags();
    const Extended humidity = Widen(rh);
    const Extended temperature = Widen(t);

    const Extended saturationPressure =
        Step(ExpExtended(MagnusA * temperature / (MagnusB + temperature) + LnPressureAtZero));
    const Extended vapourPressure = Step(saturationPressure / PerCent * humidity);
    const Extended magnusTerm = Step(LnOf2TimesLog2(vapourPressure) - LnPressureAtZero);
    const double magnusTermDouble = Narrow(magnusTerm);
    const double denominator = Step(Narrow(MagnusA - magnusTerm));
    return Step(Narrow(Widen(magnusTermDouble) / Widen(denominator) * MagnusB));
}

} // namespace vantrel
