// The correctly rounded primitives of the exponential and the logarithm against MPFR: on
// seeded random arguments of every size, on the arguments the dew point formula meets,
// on hard cases forced through the slow path, and the tables and constants themselves.

#include "CoreTestSupport.h"
#include "ExpLogTables.h"
#include "ExtendedMath.h"
#include "HardCases.h"
#include "MpfrReference.h"

#include <iomanip>
#include <random>
#include <sstream>

namespace vantrel::testing {
namespace {

std::string Show(Extended x) {
    std::ostringstream text;
    text << std::hex << std::setfill('0') << std::setw(4) << x.SignAndExponent() << ':'
         << std::setw(16) << x.Significand();
    return text.str();
}

class ExpLogReference : public CoreTest {};

// |f| <= 1/2 with exponents down to 2^-200, and the fractions the formula produces.
Extended RandomFraction(std::mt19937_64& random) {
    const bool negative = random() & 1;
    const auto drop = static_cast<int>(random() % 200) + 2;
    const std::uint16_t exponent = static_cast<std::uint16_t>(Extended::Bias - drop);
    Extended f(negative, exponent, Extended::IntegerBit | random());
    if (random() % 4 == 0) // a multiple of 2^-60, as t - n is for t near 10
        f = Extended(negative, static_cast<std::uint16_t>(Extended::Bias - 2 - random() % 8),
                     (Extended::IntegerBit | random()) & ~std::uint64_t{0xFF});
    return f;
}

TEST_F(ExpLogReference, TwoToTheMinusOneIsCorrectlyRounded) {
    std::mt19937_64 random(2718);
    for (int i = 0; i < 200000; ++i) {
        const Extended f = RandomFraction(random);
        const Extended ours = TwoToTheMinusOne(f);
        const Extended expected = ReferenceTwoToTheMinusOne(f);
        ASSERT_TRUE(SameBits(ours, expected))
            << "f " << Show(f) << ": ours " << Show(ours) << ", MPFR " << Show(expected);
    }
    const Extended half(false, Extended::Bias - 1, Extended::IntegerBit);
    for (Extended f : {half, half.Negated(), Extended(false, 1, Extended::IntegerBit)})
        EXPECT_TRUE(SameBits(TwoToTheMinusOne(f), ReferenceTwoToTheMinusOne(f))) << Show(f);
}

TEST_F(ExpLogReference, LogarithmIsCorrectlyRounded) {
    std::mt19937_64 random(1618);
    for (int i = 0; i < 200000; ++i) {
        Extended x;
        switch (random() % 4) {
        case 0: // anywhere
            x = Extended(false, static_cast<std::uint16_t>(1 + random() % 0x7FFD),
                         Extended::IntegerBit | random());
            break;
        case 1: // near one, from both sides
            x = (random() & 1)
                    ? Extended(false, Extended::Bias,
                               Extended::IntegerBit | (random() >> (random() % 64)))
                    : Extended(false, Extended::Bias - 1, ~(random() >> (random() % 64)));
            break;
        default: // the vapour pressures of the formula, about 120 to 12400 Pa
            x = Extended(false, static_cast<std::uint16_t>(Extended::Bias + 6 + random() % 8),
                         Extended::IntegerBit | random());
            break;
        }
        const Extended ours = LnOf2TimesLog2(x);
        const Extended expected = ReferenceTimesLog2(LnOf2, x);
        ASSERT_TRUE(SameBits(ours, expected))
            << "x " << Show(x) << ": ours " << Show(ours) << ", MPFR " << Show(expected);
    }
    // Powers of two: the exact product k * L, rounded once.
    for (int k = -16000; k <= 16000; k += 997) {
        const Extended x(false, static_cast<std::uint16_t>(Extended::Bias + k),
                         Extended::IntegerBit);
        EXPECT_TRUE(SameBits(LnOf2TimesLog2(x), ReferenceTimesLog2(LnOf2, x))) << k;
    }
}

// The slow path alone: an approximation given a wide error bound around MPFR's value, so
// that every result must be settled by the exact comparison.
TEST_F(ExpLogReference, SlowPathSettlesWhatTheApproximationLeavesOpen) {
    std::mt19937_64 random(1414);
    for (int i = 0; i < 300; ++i) {
        const Extended f = RandomFraction(random);
        Mpfr x(64), value(200);
        SetExtended(x, f);
        mpfr_exp2m1(value, x, MPFR_RNDN);
        mpz_t z;
        mpz_init(z);
        const mpfr_exp_t exponent = mpfr_get_z_2exp(z, value);
        const bool negative = mpz_sgn(z) < 0;
        mpz_abs(z, z);
        mpz_tdiv_q_2exp(z, z, 200 - 126); // 126 bits
        const Uint128 significand = (Uint128{mpz_getlimbn(z, 1)} << 64) | mpz_getlimbn(z, 0);
        mpz_clear(z);
        const Dyadic exactF = Dyadic::FromExtended(f);
        int asked = 0;
        const Rounded rounded =
            RoundCorrectly({negative, static_cast<std::int32_t>(exponent + 200 - 126), significand,
                            Uint128{1} << 62},
                           [&](const Dyadic& boundary) {
                               ++asked;
                               return !Log2TimesExceeds(Dyadic::FromInteger(1) + boundary,
                                                        Dyadic::FromInteger(1), exactF);
                           });
        ASSERT_GT(asked, 0);
        ASSERT_TRUE(SameBits(rounded.value, ReferenceTwoToTheMinusOne(f))) << Show(f);
    }
}

TEST(ExpLogTables, EntriesAndConstantsAreTheNearestFixedPointValues) {
    const auto expectNearest = [](mpfr_ptr exact, fixed::Int128 entry, const char* what) {
        Mpfr scaled(400), rounded(400);
        mpfr_mul_2si(scaled, exact, fixed::FractionBits, MPFR_RNDN);
        mpfr_rint(rounded, scaled, MPFR_RNDN);
        Mpfr ours(400);
        const Uint128 magnitude = fixed::Magnitude(entry);
        Mpfr high(400);
        mpfr_set_uj_2exp(high, static_cast<std::uint64_t>(magnitude >> 64), 64, MPFR_RNDN);
        mpfr_add_ui(ours, high, 0, MPFR_RNDN);
        Mpfr low(400);
        mpfr_set_uj(low, static_cast<std::uint64_t>(magnitude), MPFR_RNDN);
        mpfr_add(ours, ours, low, MPFR_RNDN);
        if (entry < 0)
            mpfr_neg(ours, ours, MPFR_RNDN);
        EXPECT_TRUE(mpfr_equal_p(ours, rounded)) << what;
    };
    Mpfr exact(400);
    mpfr_const_log2(exact, MPFR_RNDN);
    expectNearest(exact, exp_log_tables::ln2, "ln 2");
    Mpfr x87(400);
    SetExtended(x87, LnOf2);
    mpfr_div(exact, x87, exact, MPFR_RNDN);
    expectNearest(exact, exp_log_tables::x87Ln2OverLn2, "L / ln 2");
    for (int j = -32; j <= 32; ++j) {
        Mpfr power(400);
        mpfr_set_si(power, j, MPFR_RNDN);
        mpfr_div_ui(power, power, 64, MPFR_RNDN);
        mpfr_exp2(exact, power, MPFR_RNDN);
        expectNearest(exact, exp_log_tables::twoToTheJOver64[j + 32], "2^(j/64)");
    }
    for (int i = exp_log_tables::LogFirstIndex;
         i < exp_log_tables::LogFirstIndex + exp_log_tables::LogIndexCount; ++i) {
        const int n = exp_log_tables::reciprocalSteps[i - exp_log_tables::LogFirstIndex];
        EXPECT_EQ(n, (2 * 262144 / i + 1) / 2) << i;
        Mpfr reciprocal(400);
        mpfr_set_ui_2exp(reciprocal, static_cast<unsigned long>(n), -10, MPFR_RNDN);
        mpfr_log(exact, reciprocal, MPFR_RNDN);
        mpfr_neg(exact, exact, MPFR_RNDN);
        expectNearest(exact, exp_log_tables::minusLnOfReciprocal[i - exp_log_tables::LogFirstIndex],
                      "-ln N");
    }
    EXPECT_TRUE(SameBits(LnOf2, ReferenceLnOf2()));
    EXPECT_TRUE(SameBits(Log2OfE, ReferenceLog2OfE()));
}

} // namespace
} // namespace vantrel::testing
