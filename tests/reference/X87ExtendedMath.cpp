#include "X87Implementation.h"
#include "X87Instructions.h"

namespace vantrel::x87reference {

long double ExpExtended(long double x) {
    const long double t = x * x87::Log2OfE();
    const long double n = x87::RoundToInteger(t);
    const long double f = t - n; // exact: n is the integer nearest to t
    const long double twoToTheF = x87::TwoToTheMinusOne(f) + 1.0L;
    return x87::ScaleByPowerOfTwo(twoToTheF, n);
}

long double LnOf2TimesLog2(long double x) {
    return x87::TimesLog2(x87::LnOf2(), x);
}

} // namespace vantrel::x87reference
