// The correctly rounded primitives of the exponential and the logarithm against MPFR: on
// seeded random arguments of every size, on the arguments the dew point formula meets,
// on hard cases forced through the slow path, and the tables and constants themselves.

#include "ArithmeticTest.h"
#include "ExtendedBits.h"
#include "MpfrReference.h"
#include "core/arithmetic/ExpLogApproximations.h"
#include "core/arithmetic/ExpLogTables.h"
#include "core/arithmetic/ExtendedMath.h"
#include "core/arithmetic/ExtendedRounding.h"
#include "core/arithmetic/HardCases.h"
#include "core/arithmetic/TwoToTheMinusOne.h"
#include "core/arithmetic/WideApproximations.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace vantrel::testing {
namespace {

class ExpLogReference : public ArithmeticTest {};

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
            x = (random() & 1) ? Extended(false, Extended::Bias,
                                          Extended::IntegerBit | (random() >> (random() % 64)))
                               : Extended(false, Extended::Bias - 1,
                                          Extended::IntegerBit | ~(random() >> (random() % 64)));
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
    // Powers of two: the exact product k * L, rounded once, inexact only when that
    // rounding is.
    std::vector<int> powers = {-8, -5, -4, -3, -2, -1, 1, 2, 3, 4, 5, 8, 64, 16383};
    for (int k = -16000; k <= 16000; k += 997)
        powers.push_back(k);
    for (const int k : powers) {
        const Extended x(false, static_cast<std::uint16_t>(Extended::Bias + k),
                         Extended::IntegerBit);
        const Flagged ours = Measure([&] { return LnOf2TimesLog2(x); });
        EXPECT_TRUE(SameBits(ours.value, ReferenceTimesLog2(LnOf2, x))) << k;
        Mpfr product(128), rounded(64);
        SetExtended(product, LnOf2);
        mpfr_mul_si(product, product, k, MPFR_RNDN); // exact in 128 bits
        const bool inexact = mpfr_set(rounded, product, MPFR_RNDN) != 0;
        EXPECT_EQ(ours.flags, inexact ? flags::Inexact : 0) << k;
    }
}

// Tiny arguments take the constant-time product with 192 bits of ln 2; the proof that it
// is enough rests on ||N ln 2|| >= 2^-66.16 for 0 < N < 2^66 (TwoToTheMinusOne.h), which
// the continued fraction of ln 2 gives: recomputed here, and the proof's sum with it.
TEST(TinyArguments, TheDistanceOfMultiplesOfLn2ToIntegersIsAsTheProofSays) {
    Mpfr ln2(4000), x(4000), fraction(4000), distance(4000), floorOfX(4000);
    mpfr_const_log2(ln2, MPFR_RNDN);
    mpfr_set(x, ln2, MPFR_RNDN);
    mpz_t a, p0, q0, p1, q1, next, limit;
    for (mpz_ptr z : {a, p0, q0, p1, q1, next, limit})
        mpz_init(z);
    mpz_set_ui(p0, 0), mpz_set_ui(q0, 1), mpz_set_ui(p1, 1), mpz_set_ui(q1, 0);
    mpz_ui_pow_ui(limit, 2, 66);
    // Convergents p/q of ln 2 until the denominator passes 2^66; the last one below it
    // approximates best among all denominators up to the next.
    std::string lastBelow;
    double log2Distance = 0;
    while (mpz_cmp(q1, limit) < 0) {
        mpfr_floor(floorOfX, x);
        mpfr_get_z(a, floorOfX, MPFR_RNDN);
        mpz_mul(next, a, p1), mpz_add(next, next, p0), mpz_set(p0, p1), mpz_set(p1, next);
        mpz_mul(next, a, q1), mpz_add(next, next, q0), mpz_set(q0, q1), mpz_set(q1, next);
        mpfr_sub(fraction, x, floorOfX, MPFR_RNDN);
        mpfr_ui_div(x, 1, fraction, MPFR_RNDN);
        if (mpz_cmp(q1, limit) < 0) {
            char* text = mpz_get_str(nullptr, 10, q1);
            lastBelow = text;
            free(text);
            mpfr_mul_z(distance, ln2, q1, MPFR_RNDN);
            mpfr_sub_z(distance, distance, p1, MPFR_RNDN);
            mpfr_abs(distance, distance, MPFR_RNDN);
            mpfr_log2(distance, distance, MPFR_RNDN);
            log2Distance = mpfr_get_d(distance, MPFR_RNDN);
        }
    }
    for (mpz_ptr z : {a, p0, q0, p1, q1, next, limit})
        mpz_clear(z);
    EXPECT_EQ(lastBelow, "4403748962482230453");
    EXPECT_GE(log2Distance, -66.16);
    EXPECT_LT(log2Distance, -66.15);
    // The proof's sum: half that distance, less the series' 2^-69 units, exceeds the
    // 2^-69 + 2^-127 units between the exact value and the product.
    const double margin = std::exp2(-67.16) - std::exp2(-69.0);
    EXPECT_GT(margin, std::exp2(-69.0) + std::exp2(-127.0));
    EXPECT_EQ(TinyArgumentExponent, -132);
}

// 2^f - 1 and its flags from MPFR: always inexact, underflow when the result rounded to 64
// bits with an unbounded exponent lies below the smallest normal.
Flagged ReferenceWithFlags(Extended f) {
    Mpfr x(64), unbounded(64), smallestNormal(64);
    SetExtended(x, f);
    mpfr_exp2m1(unbounded, x, MPFR_RNDN);
    mpfr_set_ui_2exp(smallestNormal, 1, -16382, MPFR_RNDN);
    std::uint16_t raised = flags::Inexact;
    if (mpfr_cmpabs(unbounded, smallestNormal) < 0)
        raised |= flags::Underflow;
    if (f.IsDenormal())
        raised |= flags::DenormalOperand;
    return {ReferenceTwoToTheMinusOne(f), raised};
}

TEST_F(ExpLogReference, TinyArgumentsAreCorrectlyRoundedWithTheirFlags) {
    std::vector<Extended> arguments;
    // Multiples of the convergent denominators of ln 2, whose products lie nearest to
    // integers, and their neighbours, at the top of the tiny range, in the middle and at
    // the bottom, where the results are subnormal.
    const std::uint64_t denominators[] = {
        1,
        3,
        10,
        13,
        88,
        277,
        365,
        642,
        1649,
        2291,
        3940,
        6231,
        10171,
        36744,
        377611,
        414355,
        791966,
        1206321,
        3204608,
        4410929,
        7615537,
        12026466,
        19642003,
        70952475,
        161546953,
        555593334,
        717140287,
        9878417065,
        69866059742,
        289342656033,
        359208715775,
        648551371808,
        1007760087583,
        7702871984889,
        16413504057361,
        73356888214333,
        89770392271694,
        163127280486027,
        416024953243748,
        2243252046704767,
        31821553607110486,
        34064805653815253,
        372469610145263016,
        406534415799078269,
        1998607273341576092,
        4403748962482230453,
    };
    std::mt19937_64 random(132);
    for (const std::uint64_t q : denominators) {
        std::uint64_t significand = q;
        while (significand < Extended::IntegerBit)
            significand <<= 1;
        for (std::uint64_t s : {significand, significand + 1, significand - 1, significand | 1,
                                ~std::uint64_t{0} / q * q})
            for (std::uint16_t exponent :
                 std::initializer_list<std::uint16_t>{Extended::Bias - 133, 8000, 2, 1, 0}) {
                const std::uint64_t stored =
                    exponent == 0 ? s >> (random() % 64) : s | Extended::IntegerBit;
                arguments.push_back(Extended(random() & 1, exponent, stored));
            }
    }
    for (int i = 0; i < 100000; ++i) {
        const auto exponent = static_cast<std::uint16_t>(random() % (Extended::Bias - 132));
        const std::uint64_t significand = random();
        arguments.push_back(Extended(random() & 1, exponent,
                                     exponent == 0 ? significand >> (random() % 64)
                                                   : significand | Extended::IntegerBit));
    }
    for (const Extended f : arguments) {
        if (f.IsZero())
            continue;
        const Flagged ours = Measure([&] { return TwoToTheMinusOne(f); });
        const Flagged expected = ReferenceWithFlags(f);
        ASSERT_TRUE(SameBits(ours.value, expected.value))
            << "f " << Show(f) << ": ours " << Show(ours.value) << ", MPFR "
            << Show(expected.value);
        ASSERT_EQ(ours.flags, expected.flags) << "f " << Show(f);
    }
}

// Arguments whose results lie next to a rounding boundary, where the fast approximations
// cannot decide and the wide ones must: the logarithms of 2^e (1 + k 2^-63) and of
// 2^e (1 - (2k - 1) 2^-64), and 2^f - 1 for one significand that lies near a boundary at
// every small exponent, with the cases that once took milliseconds or more.
// Whether the wide bounds settle the boundary that the fast approximation leaves open:
// the midpoint of the two results that the ends of its interval round to.
bool WideBoundsDecide(const Approximation& a, const WideBounds& bounds) {
    const Extended low =
        RoundToExtended(a.negative, a.exponent, a.significand - a.error - 2, true).value;
    const Extended high =
        RoundToExtended(a.negative, a.exponent, a.significand + a.error + 2, true).value;
    Dyadic midpoint = Dyadic::FromExtended(low) + Dyadic::FromExtended(high);
    midpoint.exponent -= 1;
    return ExceedsByBounds(bounds, midpoint).has_value();
}

TEST_F(ExpLogReference, ArgumentsNextToBoundariesAreCorrectlyRounded) {
    int undecided = 0;
    for (int e = -16; e < 16; ++e)
        for (std::uint64_t k = 1; k < 8192; ++k)
            for (const Extended x :
                 {Extended(false, static_cast<std::uint16_t>(Extended::Bias + e),
                           Extended::IntegerBit + k),
                  Extended(false, static_cast<std::uint16_t>(Extended::Bias + e - 1),
                           ~std::uint64_t{0} - (2 * k - 1))}) {
                Rounded fast;
                if (EndsRoundAlike(ApproximateLnOf2TimesLog2(x), fast))
                    continue;
                ++undecided;
                ASSERT_TRUE(WideBoundsDecide(ApproximateLnOf2TimesLog2(x), LnOf2TimesLog2Wide(x)))
                    << Show(x);
                const Extended ours = LnOf2TimesLog2(x);
                ASSERT_TRUE(SameBits(ours, ReferenceTimesLog2(LnOf2, x))) << Show(x);
            }
    EXPECT_GT(undecided, 100); // the family does reach the slow path
    for (const Extended x : {Extended(false, 0x403F, 0x8000000000000010)})
        EXPECT_TRUE(SameBits(LnOf2TimesLog2(x), ReferenceTimesLog2(LnOf2, x))) << Show(x);

    std::vector<Extended> fractions = {Extended(false, 0x017F, 0xC155EDA6BDE65FC8),
                                       Extended(false, 0, 0x0DDE3D5CEE84B1CE),
                                       Extended(false, 0x3FB9, 0xC155EDA6BDE65FC8)};
    for (int power = 2; power <= 16000; power += power < 200 ? 1 : 997)
        for (const bool negative : {false, true})
            fractions.push_back(Extended(
                negative, static_cast<std::uint16_t>(Extended::Bias - power), 0xC155EDA6BDE65FC8));
    int undecidedFractions = 0;
    for (const Extended f : fractions) {
        const bool wideRange = f.BiasedExponent() >= Extended::Bias + TinyArgumentExponent;
        const Approximation approximation = f.BiasedExponent() < Extended::Bias - 15
                                                ? ApproximateTwoToTheMinusOneBySeries(f)
                                                : ApproximateTwoToTheMinusOneByTables(f);
        Rounded fast;
        if (wideRange && !EndsRoundAlike(approximation, fast)) {
            ++undecidedFractions;
            ASSERT_TRUE(WideBoundsDecide(approximation, TwoToTheMinusOneWide(f))) << Show(f);
        }
        const Flagged ours = Measure([&] { return TwoToTheMinusOne(f); });
        const Flagged expected = ReferenceWithFlags(f);
        ASSERT_TRUE(SameBits(ours.value, expected.value))
            << "f " << Show(f) << ": ours " << Show(ours.value) << ", MPFR "
            << Show(expected.value);
        ASSERT_EQ(ours.flags, expected.flags) << Show(f);
    }
    EXPECT_GT(undecidedFractions, 10);
    // ExpExtended of a tiny argument: 1 + (2^f - 1) rounds to 1.
    const Flagged one =
        Measure([] { return ExpExtended(Extended(false, 0x20BF, 0x860293ADFE42F724)); });
    EXPECT_EQ(Show(one.value), "3fff:8000000000000000");
    EXPECT_EQ(one.flags, flags::Inexact);
}

// e^x of a small x, or of one next to a multiple of ln 2: 1 + (2^f - 1) rounds to 1 for
// |f| < 2^-66 however 2^f - 1 rounds, and the exponential skips the primitive there; the
// result and the flags are those of the steps taken one by one.
TEST_F(ExpLogReference, ExponentialSkipsWhatTheSumRoundsAway) {
    std::mt19937_64 random(66);
    for (int i = 0; i < 20000; ++i) {
        const auto power = static_cast<int>(50 + random() % 100);
        const int n = static_cast<int>(random() % 5) - 2; // t near n
        const Extended f(random() & 1, static_cast<std::uint16_t>(Extended::Bias - power),
                         Extended::IntegerBit | random());
        const Extended x = (ExtendedFromInteger(static_cast<std::uint64_t>(n < 0 ? -n : n)) *
                                (n < 0 ? LnOf2.Negated() : LnOf2) +
                            f * LnOf2);
        const Flagged ours = Measure([&] { return ExpExtended(x); });
        const Flagged stepByStep = Measure([&] {
            const Extended t = x * Log2OfE;
            const Extended whole = RoundToInteger(t);
            const Extended fraction = t - whole;
            const Extended twoToTheF =
                TwoToTheMinusOne(fraction) + Extended(false, Extended::Bias, Extended::IntegerBit);
            const auto scale = static_cast<std::int32_t>(IntegralToUint64(whole.Magnitude()));
            return ScaleByPowerOfTwo(twoToTheF, whole.IsNegative() ? -scale : scale);
        });
        ASSERT_TRUE(SameBits(ours.value, stepByStep.value)) << Show(x);
        ASSERT_EQ(ours.flags, stepByStep.flags) << Show(x);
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

// An entry against the integer nearest to exact * 2^scale, from 400-bit MPFR arithmetic.
void ExpectNearest(mpfr_ptr exact, int scale, bool negative, Uint128 magnitude,
                   const std::string& what) {
    Mpfr scaled(400), rounded(400);
    mpfr_mul_2si(scaled, exact, scale, MPFR_RNDN);
    mpfr_rint(rounded, scaled, MPFR_RNDN);
    Mpfr ours(400), low(400);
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
    for (int j = -32; j <= 32; ++j) {
        mpfr_set_si(power, j, MPFR_RNDN);
        mpfr_div_ui(power, power, 64, MPFR_RNDN);
        mpfr_exp2(exact, power, MPFR_RNDN);
        ExpectNearest(exact, 126, false, tables::twoToTheJOver64[j + 32],
                      "2^(j/64), j " + std::to_string(j));
    }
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
    for (int i = 91; i <= 181; ++i) {
        const int n = tables::firstReciprocals[i - tables::FirstLogIndex];
        EXPECT_EQ(n, (2 * 524288 / i + 1) / 2) << i; // round(2^19 / i)
        mpfr_set_ui_2exp(reciprocal, static_cast<unsigned long>(n), -12, MPFR_RNDN);
        mpfr_log(exact, reciprocal, MPFR_RNDN);
        mpfr_neg(exact, exact, MPFR_RNDN);
        ExpectNearest(exact, 127, tables::minusLnOfFirst[i - tables::FirstLogIndex],
                      "-ln(N1 / 2^12), i " + std::to_string(i));
    }
    for (int i = -47; i <= 47; ++i) {
        const std::uint64_t n = tables::secondReciprocals[i - tables::SecondLogIndex];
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
    mpfr_div(exact, x87, exact, MPFR_RNDN);
    mpfr_sub_ui(exact, exact, 1, MPFR_RNDN);
    ExpectNearest(exact, 128, false, tables::x87Ln2OverLn2MinusOne, "L / ln 2 - 1");
    EXPECT_TRUE(SameBits(LnOf2, ReferenceLnOf2()));
    EXPECT_TRUE(SameBits(Log2OfE, ReferenceLog2OfE()));
}

} // namespace
} // namespace vantrel::testing
