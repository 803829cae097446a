// The fast approximations behind the exponential's and the logarithm's primitives against
// MPFR: the exact value lies within the error bound that each approximation claims, on
// seeded random arguments of every kind, on the ends of the table intervals and on the
// arguments the dew point formula meets. The correct rounding rests on these bounds: a
// bound too small would let RoundCorrectly decide a result that is not decided.

#include "CoreTestSupport.h"
#include "ExpLogApproximations.h"
#include "ExtendedBits.h"
#include "ExtendedMath.h"
#include "MpfrReference.h"

#include <random>

namespace vantrel::testing {
namespace {

// Holds approximations against exact values and keeps the largest error seen, as a share
// of the bound.
class BoundCheck {
public:
    void Expect(const Approximation& a, mpfr_ptr exact, Extended argument) {
        ASSERT_EQ(a.negative, mpfr_signbit(exact) != 0) << Show(argument);
        Mpfr scaled(600), ours(600), difference(600);
        mpfr_abs(scaled, exact, MPFR_RNDN);
        mpfr_mul_2si(scaled, scaled, -a.exponent, MPFR_RNDN);
        SetUint128(ours, a.significand);
        mpfr_sub(difference, scaled, ours, MPFR_RNDN);
        mpfr_abs(difference, difference, MPFR_RNDN);
        Mpfr bound(600);
        SetUint128(bound, a.error);
        ASSERT_LE(mpfr_cmp(difference, bound), 0)
            << Show(argument) << ": off by " << mpfr_get_d(difference, MPFR_RNDN)
            << " units, bound " << mpfr_get_d(bound, MPFR_RNDN);
        mpfr_div(difference, difference, bound, MPFR_RNDN);
        worst_ = std::max(worst_, mpfr_get_d(difference, MPFR_RNDU));
    }
    double Worst() const { return worst_; }

private:
    static void SetUint128(mpfr_ptr target, Uint128 value) {
        Mpfr low(64);
        mpfr_set_uj_2exp(target, static_cast<std::uint64_t>(value >> 64), 64, MPFR_RNDN);
        mpfr_set_uj(low, static_cast<std::uint64_t>(value), MPFR_RNDN);
        mpfr_add(target, target, low, MPFR_RNDN);
    }
    double worst_ = 0;
};

void ExactTwoToTheMinusOne(mpfr_ptr exact, Extended f) {
    Mpfr x(64);
    SetExtended(x, f);
    mpfr_exp2m1(exact, x, MPFR_RNDN);
}

void ExactLnOf2TimesLog2(mpfr_ptr exact, Extended x) {
    Mpfr argument(64), factor(64);
    SetExtended(argument, x);
    SetExtended(factor, LnOf2);
    mpfr_log2(exact, argument, MPFR_RNDN);
    mpfr_mul(exact, exact, factor, MPFR_RNDN);
}

Extended WithExponent(bool negative, int power, std::uint64_t significand) {
    return Extended(negative, static_cast<std::uint16_t>(Extended::Bias + power),
                    significand | Extended::IntegerBit);
}

constexpr int Rounds = 100000;

TEST(ExpLogApproximation, TablesOfTheExponentialStayWithinTheirBound) {
    std::mt19937_64 random(64);
    BoundCheck check;
    Mpfr exact(400);
    for (int i = 0; i < Rounds; ++i) {
        const bool negative = random() & 1;
        Extended f;
        switch (random() % 4) {
        case 0: // anywhere from 2^-15 to 1/2
            f = WithExponent(negative, -2 - static_cast<int>(random() % 14), random());
            break;
        case 1: // a multiple of 2^-60, as t - n is for t near 10
            f = WithExponent(negative, -2 - static_cast<int>(random() % 8),
                             random() & ~std::uint64_t{0xFF});
            break;
        default: { // within 2048 units of the last place of a middle between two steps
            const std::uint64_t middle = 2 * (random() % 8192) + 1; // in units of 2^-15
            const Extended centre = ScaleByPowerOfTwo(ExtendedFromInteger(middle), -15);
            const std::uint64_t significand = centre.Significand() + random() % 4096 - 2048;
            if ((significand & Extended::IntegerBit) == 0)
                continue;
            f = Extended(negative, centre.BiasedExponent(), significand);
            break;
        }
        }
        ExactTwoToTheMinusOne(exact, f);
        check.Expect(ApproximateTwoToTheMinusOneByTables(f), exact, f);
        if (HasFatalFailure())
            return;
    }
    for (Extended f : {WithExponent(false, -1, 0), WithExponent(true, -1, 0),
                       WithExponent(false, -15, 0), WithExponent(true, -15, 0)}) {
        ExactTwoToTheMinusOne(exact, f);
        check.Expect(ApproximateTwoToTheMinusOneByTables(f), exact, f);
    }
    std::cout << "[ 2^f - 1 ] tables: largest error " << check.Worst() << " of the bound\n";
}

TEST(ExpLogApproximation, SeriesOfTheExponentialStaysWithinItsBound) {
    std::mt19937_64 random(65);
    BoundCheck check;
    Mpfr exact(400);
    for (int i = 0; i < Rounds; ++i) {
        const bool negative = random() & 1;
        Extended f;
        if (random() % 16 == 0) // a subnormal
            f = Extended(negative, 0, random() >> (random() % 64));
        else
            f = WithExponent(negative, -16 - static_cast<int>(random() % (random() & 1 ? 8 : 300)),
                             random());
        if (f.IsZero())
            continue;
        ExactTwoToTheMinusOne(exact, f);
        check.Expect(ApproximateTwoToTheMinusOneBySeries(f), exact, f);
        if (HasFatalFailure())
            return;
    }
    std::cout << "[ 2^f - 1 ] series: largest error " << check.Worst() << " of the bound\n";
}

TEST(ExpLogApproximation, LogarithmStaysWithinItsBound) {
    std::mt19937_64 random(66);
    BoundCheck check;
    Mpfr exact(600);
    for (int i = 0; i < Rounds; ++i) {
        Extended x;
        switch (random() % 5) {
        case 0: // anywhere
            x = Extended(false, static_cast<std::uint16_t>(1 + random() % 0x7FFD),
                         Extended::IntegerBit | random());
            break;
        case 1: // near one, from both sides
            x = (random() & 1)
                    ? WithExponent(false, 0, random() >> (random() % 64))
                    : Extended(false, Extended::Bias - 1, ~(random() >> (random() % 64)));
            break;
        case 2: // next to the middle between two entries of the first table
            x = WithExponent(false, static_cast<int>(random() % 40) - 20,
                             ((90 + random() % 92) << 56 | std::uint64_t{1} << 55) +
                                 (random() >> (8 + random() % 56)) * (random() & 1 ? 1 : -1));
            break;
        default: // the vapour pressures of the formula, about 120 to 12400 Pa
            x = WithExponent(false, 6 + static_cast<int>(random() % 8), random());
            break;
        }
        if (x.Significand() == Extended::IntegerBit)
            continue; // a power of two is exact, not approximated
        ExactLnOf2TimesLog2(exact, x);
        check.Expect(ApproximateLnOf2TimesLog2(x), exact, x);
        if (HasFatalFailure())
            return;
    }
    std::cout << "[ ln 2 * log2 x ] largest error " << check.Worst() << " of the bound\n";
}

} // namespace
} // namespace vantrel::testing
