// The correctly rounded primitives of the exponential and the logarithm against MPFR: on
// seeded random arguments of every size, on the arguments the dew point formula meets,
// on hard cases forced through the slow path, and the tables and constants themselves.

#include "CoreTestSupport.h"
#include "ExpLogTables.h"
#include "ExtendedBits.h"
#include "ExtendedMath.h"
#include "HardCases.h"
#include "MpfrReference.h"

#include <random>

namespace vantrel::testing {
namespace {

class ExpLogReference : public CoreTest {};

// |f| <= 1/2 with exponents down to 2^-200, and the fractions the formula produces.
Extended RandomFraction(std::mt19937_64& random) {
    const bool negative = random() & 1;
    // drop runs from 2 to 201, which puts the leading bit between 2^-2 and 2^-201. The magnitude
    // therefore stays below 1/2, and the test has to add 1/2 itself.
    const auto drop = static_cast<int>(random() % 200) + 2;
    const std::uint16_t exponent = static_cast<std::uint16_t>(Extended::Bias - drop);
    Extended f(negative, exponent, Extended::IntegerBit | random());
    // A t in [8, 16) has its last place at 2^(3 - 63) = 2^-60, and subtracting n keeps that grid.
    // Clearing eight low bits imitates this: a leading bit at 2^-5 then leaves multiples of 2^(-5
    // - 63 + 8) = 2^-60.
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
    // The ends that RandomFraction cannot reach: both halves, and the smallest normal number
    // 2^-16382. For the latter the result is about 0.69 * 2^-16382, which is subnormal and so is
    // rounded with fewer bits.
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
            // Biased exponents from 1 to 0x7FFD keep zeros, subnormals, infinities and NaN out.
            x = Extended(false, static_cast<std::uint16_t>(1 + random() % 0x7FFD),
                         Extended::IntegerBit | random());
            break;
        case 1: // near one, from both sides
            // The larger the shift, the closer x comes to one: a shifted value of 1 gives 1 +
            // 2^-63 in the upper branch, and 0 gives 1 - 2^-64 in the lower. The logarithm is
            // nearly zero there, where a small absolute error is a large relative one.
            x = (random() & 1) ? Extended(false, Extended::Bias,
                                          Extended::IntegerBit | (random() >> (random() % 64)))
                               : Extended(false, Extended::Bias - 1,
                                          Extended::IntegerBit | ~(random() >> (random() % 64)));
            break;
        default: // the vapour pressures of the formula, about 120 to 12400 Pa
            // Two of the four draws land here, with x from 2^6 = 64 up to 2^14 = 16384.
            x = Extended(false, static_cast<std::uint16_t>(Extended::Bias + 6 + random() % 8),
                         Extended::IntegerBit | random());
            break;
        }
        const Extended ours = LnOf2TimesLog2(x);
        // The factor is the 64-bit constant, not the exact ln 2, so the expected value is the
        // rounded LnOf2 * log2 x and not the rounded natural logarithm.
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
        // value equals z * 2^exponent, with z holding all 200 bits of its precision. Dropping the
        // low 74 bits leaves 126, and the exponent passed on below grows by the same 74 to keep
        // the scale. The sign is taken before z is made positive, because the significand is
        // unsigned.
        const mpfr_exp_t exponent = mpfr_get_z_2exp(z, value);
        const bool negative = mpz_sgn(z) < 0;
        mpz_abs(z, z);
        mpz_tdiv_q_2exp(z, z, 200 - 126); // 126 bits
        const Uint128 significand = (Uint128{mpz_getlimbn(z, 1)} << 64) | mpz_getlimbn(z, 0);
        mpz_clear(z);
        const Dyadic exactF = Dyadic::FromExtended(f);
        int asked = 0;
        // A result of 64 bits has its last place at 2^(126 - 64) = 2^62 units of this significand.
        // The error bound is thus a whole last place on either side, and an interval that wide
        // contains at least one rounding boundary.
        const Rounded rounded =
            RoundCorrectly({negative, static_cast<std::int32_t>(exponent + 200 - 126), significand,
                            Uint128{1} << 62},
                           [&](const Dyadic& boundary) {
                               // 2^f - 1 reaches the boundary b exactly when log2(1 + b) does not
                               // exceed f, a question that needs no approximate value of 2^f.
                               ++asked;
                               return !Log2TimesExceeds(Dyadic::FromInteger(1) + boundary,
                                                        Dyadic::FromInteger(1), exactF);
                           });
        // Without this check the test could pass although the approximation alone had decided the
        // result.
        ASSERT_GT(asked, 0);
        ASSERT_TRUE(SameBits(rounded.value, ReferenceTwoToTheMinusOne(f))) << Show(f);
    }
}

// An entry against the integer nearest to exact * 2^scale, from 400-bit MPFR arithmetic.
void ExpectNearest(mpfr_ptr exact, int scale, bool negative, Uint128 magnitude,
                   const std::string& what) {
    Mpfr scaled(400), rounded(400);
    mpfr_mul_2si(scaled, exact, scale, MPFR_RNDN);
    mpfr_rint(rounded, scaled, MPFR_RNDN);
    Mpfr ours(400), low(400);
    // The entry is put together from two 64-bit halves, high * 2^64 + low, which 400 bits hold
    // exactly, so the comparison can ask for equality.
    mpfr_set_uj_2exp(ours, static_cast<std::uint64_t>(magnitude >> 64), 64, MPFR_RNDN);
    mpfr_set_uj(low, static_cast<std::uint64_t>(magnitude), MPFR_RNDN);
    mpfr_add(ours, ours, low, MPFR_RNDN);
    if (negative)
        mpfr_neg(ours, ours, MPFR_RNDN);
    EXPECT_TRUE(mpfr_equal_p(ours, rounded)) << what;
}

void ExpectNearest(mpfr_ptr exact, int scale, fixed::Int128 entry, const std::string& what) {
    ExpectNearest(exact, scale, entry < 0, fixed::Magnitude(entry), what);
}

TEST(ExpLogTables, ExponentialEntriesAreTheNearestFixedPointValues) {
    namespace tables = exp_log_tables;
    Mpfr exact(400), power(400), ln2(400);
    // j / 64 runs from -1/2 to 1/2, and j = -32 is entry 0.
    for (int j = -32; j <= 32; ++j) {
        mpfr_set_si(power, j, MPFR_RNDN);
        mpfr_div_ui(power, power, 64, MPFR_RNDN);
        mpfr_exp2(exact, power, MPFR_RNDN);
        ExpectNearest(exact, 126, false, tables::twoToTheJOver64[j + 32],
                      "2^(j/64), j " + std::to_string(j));
    }
    // 128 / 16384 = 1/128 is half a step of the j / 64 grid, so the two grids together cover the
    // range without a gap.
    for (int k = -128; k <= 128; ++k) {
        mpfr_set_si(power, k, MPFR_RNDN);
        mpfr_div_ui(power, power, 16384, MPFR_RNDN);
        mpfr_exp2m1(exact, power, MPFR_RNDN);
        ExpectNearest(exact, 133, tables::twoToTheKOver16384MinusOne[k + 128],
                      "2^(k/16384) - 1, k " + std::to_string(k));
    }
    // (ln 2)^n / n!
    mpfr_const_log2(ln2, MPFR_RNDN);
    mpfr_set_ui(exact, 1, MPFR_RNDN);
    for (unsigned n = 1; n <= 7; ++n) {
        // Each term comes from the one before by a factor of ln 2 / n. exact must therefore pass
        // through every n in order, also where the table and the scale change after n = 3.
        mpfr_mul(exact, exact, ln2, MPFR_RNDN);
        mpfr_div_ui(exact, exact, n, MPFR_RNDN);
        if (n <= 3)
            ExpectNearest(exact, 128, false, tables::expSeriesHigh[n - 1],
                          "(ln 2)^n / n!, n " + std::to_string(n));
        else
            ExpectNearest(exact, 70, false, tables::expSeriesLow[n - 4],
                          "(ln 2)^n / n!, n " + std::to_string(n));
    }
}

TEST(ExpLogTables, LogarithmEntriesAreTheNearestFixedPointValues) {
    namespace tables = exp_log_tables;
    Mpfr exact(400), reciprocal(400);
    // i stands for i / 128: the range goes from 91 / 128 = 0.711 to 181 / 128 = 1.414, and i = 128
    // gives n = 4096, a reciprocal of one and a logarithm of zero.
    for (int i = 91; i <= 181; ++i) {
        const int n = tables::firstReciprocals[i - tables::FirstLogIndex];
        // Integer rounding to nearest: for i = 91, 2^20 / 91 gives 11522, and (11522 + 1) / 2 =
        // 5761, where 2^19 / 91 is 5761.4.
        EXPECT_EQ(n, (2 * 524288 / i + 1) / 2) << i; // round(2^19 / i)
        mpfr_set_ui_2exp(reciprocal, static_cast<unsigned long>(n), -12, MPFR_RNDN);
        mpfr_log(exact, reciprocal, MPFR_RNDN);
        mpfr_neg(exact, exact, MPFR_RNDN);
        ExpectNearest(exact, 127, tables::minusLnOfFirst[i - tables::FirstLogIndex],
                      "-ln(N1 / 2^12), i " + std::to_string(i));
    }
    for (int i = -47; i <= 47; ++i) {
        const std::uint64_t n = tables::secondReciprocals[i - tables::SecondLogIndex];
        // The divisor stays between 8145 and 8239, so the cast never meets a negative number; 2^34
        // needs the 64-bit type.
        EXPECT_EQ(n, ((std::uint64_t{1} << 34) / static_cast<std::uint64_t>(8192 + i) + 1) / 2)
            << i; // round(2^33 / (2^13 + i))
        mpfr_set_ui_2exp(reciprocal, static_cast<unsigned long>(n), -20, MPFR_RNDN);
        mpfr_log(exact, reciprocal, MPFR_RNDN);
        mpfr_neg(exact, exact, MPFR_RNDN);
        ExpectNearest(exact, 127, tables::minusLnOfSecond[i - tables::SecondLogIndex],
                      "-ln(N2 / 2^20), i " + std::to_string(i));
    }
    Mpfr x87(400);
    SetExtended(x87, LnOf2);
    mpfr_const_log2(exact, MPFR_RNDN);
    // The relative excess of the 64-bit constant over ln 2. It is positive because the constant is
    // rounded up, hence the false for the sign. The subtraction cancels more than 60 leading bits,
    // which 400 bits can spare.
    mpfr_div(exact, x87, exact, MPFR_RNDN);
    mpfr_sub_ui(exact, exact, 1, MPFR_RNDN);
    ExpectNearest(exact, 128, false, tables::x87Ln2OverLn2MinusOne, "L / ln 2 - 1");
    EXPECT_TRUE(SameBits(LnOf2, ReferenceLnOf2()));
    EXPECT_TRUE(SameBits(Log2OfE, ReferenceLog2OfE()));
}

} // namespace
} // namespace vantrel::testing
