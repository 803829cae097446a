#include "TwoToTheMinusOne.h"

#include "ExpLogApproximations.h"

namespace vantrel {

bool TwoToTheMinusOneExceeds(Extended f, const Dyadic& boundary) {
    // 2^f - 1 > b exactly when f > log2(1 + b).
    return !Log2TimesExceeds(Dyadic::FromInteger(1) + boundary, Dyadic::FromInteger(1),
                             Dyadic::FromExtended(f));
}

Approximation ApproximateTwoToTheMinusOneByTables(Extended f) {
    return two_to_the_minus_one::ByTables(f);
}

Approximation ApproximateTwoToTheMinusOneBySeries(Extended f) {
    return two_to_the_minus_one::BySeries(f);
}

} // namespace vantrel
