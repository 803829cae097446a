#pragma once

namespace vantrel {

// The dew point in degrees Celsius of air with relative humidity rh (per cent) and
// temperature t (degrees Celsius), by the Magnus approximation over water with
// a = 17.62 and b = 243.12 and the saturation pressure at 0 degrees exp(6.415) Pa.
//
// Computed in extended precision through the vapour pressure, in this order:
//   es = exp(a*t / (b + t) + c)      saturation vapour pressure
//   e  = es / 100 * rh               actual vapour pressure
//   g  = ln(e) - c                   kept in extended, and a copy rounded to double gd
//   d  = a - g                       rounded to double
//   Td = (gd / d) * b                from the two doubles, rounded to double
// Meant for the checked ranges (rh 20 to 100, t 0 to 50), where no step can fail; a
// condition that the control word in force makes an error is raised all the same.
double DewPoint(double rh, double t);

} // namespace vantrel
