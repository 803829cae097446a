#include "core/arithmetic/TwoToTheMinusOne.h"

#include "core/arithmetic/ExpLogApproximations.h"
#include "core/arithmetic/WideApproximations.h"

namespace vantrel {

bool TwoToTheMinusOneExceeds(Extended f, const Dyadic& boundary) {
    if (const auto decided = ExceedsByBounds(TwoToTheMinusOneWide(f), boundary))
        return *decided;
    // 2^f - 1 > b exactly when f > log2(1 + b).
    return !Log2TimesExceeds(Dyadic::FromInteger(1) + boundary, Dyadic::FromInteger(1),
                             Dyadic::FromExtended(f));
}

Rounded TwoToTheMinusOneOfTiny(Extended f) {
    // F * L with L = ln 2 * 2^192, the top three words of lnTwoScale256 (off by less than
    // one unit): four words, `high` the most significant two.
    const Unpacked u = Unpack(f);
    const auto& l = exp_log_tables::lnTwoScale256.words;
    const Uint128 high = Uint128{u.significand} * l[3];
    const Uint128 middle = Uint128{u.significand} * l[2];
    const Uint128 low = Uint128{u.significand} * l[1];
    const Uint128 lowerHalf = Uint128{static_cast<std::uint64_t>(middle)} + (low >> 64);
    const Uint128 upperHalf = high + (middle >> 64) + (lowerHalf >> 64); // words 0 and 1
    // The top two words, and a sticky bit for the rest and for what the 192 bits of ln 2
    // leave out: never zero, since f ln 2 is irrational.
    return RoundToExtended(u.negative, u.exponent - 64, upperHalf, true);
}

Approximation ApproximateTwoToTheMinusOneByTables(Extended f) {
    return two_to_the_minus_one::ByTables(f);
}

Approximation ApproximateTwoToTheMinusOneBySeries(Extended f) {
    return two_to_the_minus_one::BySeries(f);
}

} // namespace vantrel
