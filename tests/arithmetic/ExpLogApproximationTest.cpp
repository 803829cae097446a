// The fast approximations behind the exponential's and the logarithm's primitives against
// MPFR: the exact value lies within the error bound that each approximation claims, on
// seeded random arguments of every kind, on the ends of the table intervals and on the
// arguments the dew point formula meets. The correct rounding rests on these bounds: a
// bound too small would let RoundCorrectly decide a result that is not decided.

#include "ArithmeticTest.h"
#include "ExtendedBits.h"
#include "MpfrReference.h"
#include "core/arithmetic/ExpLogApproximations.h"
#include "core/arithmetic/ExtendedMath.h"
#include "core/arithmetic/WideApproximations.h"

#include <cmath>
#include <iostream>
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

// Logarithm arguments of every kind, never a power of two.
Extended RandomLogarithmArgument(std::mt19937_64& random) {
    for (;;) {
        Extended x;
        switch (random() % 5) {
        case 0: // anywhere
            x = Extended(false, static_cast<std::uint16_t>(1 + random() % 0x7FFD),
                         Extended::IntegerBit | random());
            break;
        case 1: // near one, from both sides
            x = (random() & 1) ? WithExponent(false, 0, random() >> (random() % 64))
                               : Extended(false, Extended::Bias - 1,
                                          Extended::IntegerBit | ~(random() >> (random() % 64)));
            break;
        case 2: // next to the middle between two entries of the first table
            x = WithExponent(false, static_cast<int>(random() % 40) - 20,
                             ((90 + random() % 92) << 56 | std::uint64_t{1} << 55) +
                                 (random() >> (8 + random() % 56)) *
                                     static_cast<std::uint64_t>(random() & 1 ? 1 : -1));
            break;
        default: // the vapour pressures of the formula, about 120 to 12400 Pa
            x = WithExponent(false, 6 + static_cast<int>(random() % 8), random());
            break;
        }
        if (x.Significand() != Extended::IntegerBit) // a power of two is exact
            return x;
    }
}

TEST(ExpLogApproximation, LogarithmStaysWithinItsBound) {
    std::mt19937_64 random(66);
    BoundCheck check;
    Mpfr exact(600);
    for (int i = 0; i < Rounds; ++i) {
        const Extended x = RandomLogarithmArgument(random);
        ExactLnOf2TimesLog2(exact, x);
        check.Expect(ApproximateLnOf2TimesLog2(x), exact, x);
        if (HasFatalFailure())
            return;
    }
    std::cout << "[ ln 2 * log2 x ] largest error " << check.Worst() << " of the bound\n";
}

// The wide approximations: the exact value inside their bounds, and where it lies in them.
class WideBoundCheck {
public:
    void Expect(const WideBounds& bounds, mpfr_ptr exact, Extended argument) {
        Mpfr low(1200), high(1200), share(1200);
        SetDyadic(low, bounds.low);
        SetDyadic(high, bounds.high);
        ASSERT_LT(mpfr_cmp(low, exact), 0) << Show(argument) << ": below the low bound";
        ASSERT_GT(mpfr_cmp(high, exact), 0) << Show(argument) << ": above the high bound";
        // |exact - centre| / (half the width): 1 at either bound.
        Mpfr centre(1200), half(1200);
        mpfr_add(centre, low, high, MPFR_RNDN);
        mpfr_div_2ui(centre, centre, 1, MPFR_RNDN);
        mpfr_sub(half, high, centre, MPFR_RNDN);
        mpfr_sub(share, exact, centre, MPFR_RNDN);
        mpfr_abs(share, share, MPFR_RNDN);
        mpfr_div(share, share, half, MPFR_RNDN);
        worst_ = std::max(worst_, mpfr_get_d(share, MPFR_RNDU));
        // The bounds are tight: their width is below 2^-180 of the value.
        mpfr_div(half, half, exact, MPFR_RNDN);
        mpfr_abs(half, half, MPFR_RNDN);
        ASSERT_LT(mpfr_get_d(half, MPFR_RNDU), std::ldexp(1.0, -180)) << Show(argument);
    }
    double Worst() const { return worst_; }

private:
    static void SetDyadic(mpfr_ptr target, const Dyadic& d) {
        mpfr_set_zero(target, 1);
        Mpfr part(1200);
        const BigNumber& m = d.magnitude;
        for (std::int64_t shift = 0; shift < m.BitLength(); shift += 64) {
            const auto word = static_cast<std::uint64_t>(m.ShiftedRight(shift, false).Low128());
            mpfr_set_uj_2exp(part, word, shift, MPFR_RNDN);
            mpfr_add(target, target, part, MPFR_RNDN); // exact at this precision
        }
        mpfr_mul_2si(target, target, d.exponent, MPFR_RNDN);
        if (d.negative)
            mpfr_neg(target, target, MPFR_RNDN);
    }
    double worst_ = 0;
};

// A four-word integer, exactly (the target has 256 bits or more).
void SetWide(mpfr_ptr target, const Wide& value) {
    mpfr_set_zero(target, 1);
    Mpfr word(64);
    for (int w = WideWords - 1; w >= 0; --w) {
        mpfr_mul_2ui(target, target, 64, MPFR_RNDN);
        mpfr_set_uj(word, value.words[w], MPFR_RNDN);
        mpfr_add(target, target, word, MPFR_RNDN);
    }
}

TEST(WideApproximation, SeriesStaysWithinItsBound) {
    std::mt19937_64 random(254);
    Mpfr z(300), exact(1200), ours(1200);
    double worst = 0;
    for (int i = 0; i < 20000; ++i) {
        // |z| <= 0.35, from the top of the range down to 2^-140.
        Wide magnitude{{random(), random(), random(), random() >> 2}};
        magnitude = Shifted(magnitude, static_cast<int>(random() % 140));
        if (magnitude.words[3] >= 0x1666666666666666) // 0.35 * 2^254 / 2^192
            continue;
        const bool negative = random() & 1;
        SetWide(z, magnitude);
        mpfr_div_2ui(z, z, 254, MPFR_RNDN);
        if (mpfr_zero_p(z))
            continue;
        if (negative)
            mpfr_neg(z, z, MPFR_RNDN);
        mpfr_expm1(exact, z, MPFR_RNDN);
        mpfr_div(exact, exact, z, MPFR_RNDN);
        mpfr_mul_2ui(exact, exact, 254, MPFR_RNDN);
        const Wide q = ExpMinusOneOverArgument(negative, magnitude);
        SetWide(ours, q);
        mpfr_sub(ours, ours, exact, MPFR_RNDN);
        const double units = std::fabs(mpfr_get_d(ours, MPFR_RNDN));
        ASSERT_LE(units, static_cast<double>(WideSeriesErrorUnits)) << i;
        worst = std::max(worst, units / WideSeriesErrorUnits);
    }
    std::cout << "[ wide (e^z - 1) / z ] largest error " << worst << " of the bound\n";
}

TEST(WideApproximation, BoundsHoldTheExactValues) {
    std::mt19937_64 random(2048);
    WideBoundCheck exponential, logarithm;
    Mpfr exact(1200), argument(64), factor(64);
    for (int i = 0; i < 20000; ++i) {
        // 2^-132 <= |f| <= 1/2.
        const Extended f(random() & 1,
                         static_cast<std::uint16_t>(Extended::Bias - 2 - random() % 131),
                         Extended::IntegerBit | random());
        SetExtended(argument, f);
        mpfr_exp2m1(exact, argument, MPFR_RNDN);
        exponential.Expect(TwoToTheMinusOneWide(f), exact, f);
        const Extended x = RandomLogarithmArgument(random);
        ExactLnOf2TimesLog2(exact, x);
        logarithm.Expect(LnOf2TimesLog2Wide(x), exact, x);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    std::cout << "[ wide 2^f - 1 ] largest error " << exponential.Worst() << " of the bound\n";
    std::cout << "[ wide ln 2 * log2 x ] largest error " << logarithm.Worst() << " of the bound\n";
}

} // namespace
} // namespace vantrel::testing
