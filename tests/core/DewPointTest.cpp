#include "DewPoint.h"

#include "CoreTestSupport.h"
#include "Exceptions.h"
#include "FormatTwoDecimals.h"

#include <cmath>
// The three functions of GCC's libquadmath that the model needs, declared here so that
// the test builds with clang too, which does not see GCC's quadmath.h.
extern "C" {
__float128 exp2q(__float128);
__float128 log2q(__float128);
__float128 strtoflt128(const char*, char**);
}

namespace vantrel::testing {
namespace {

class DewPointTest : public CoreTest {};

struct DewPointCase {
    double rh, t;
    double approximately;
    std::string shown;
};

TEST_F(DewPointTest, GivesTheMagnusDewPoint) {
    const std::vector<DewPointCase> cases = {
        {20, 0, -20.3483, "-20.35"}, {65, 18, 11.3188, "11.32"}, {50, 20, 9.2552, "9.26"},
        {20, 50, 20.9219, "20.92"},  {20, 20, -3.6709, "-3.67"}, {75, 10, 5.7692, "5.77"},
        {100, 25, 25.0, "25.00"},    {100, 50, 50.0, "50.00"},   {99.99, 0, -0.00138, "0.00"},
    };
    for (const auto& c : cases) {
        const double dewPoint = DewPoint(c.rh, c.t);
        EXPECT_NEAR(dewPoint, c.approximately, 5e-5) << c.rh << " %, " << c.t << " C";
        EXPECT_EQ(FormatTwoDecimals(dewPoint), c.shown) << c.rh << " %, " << c.t << " C";
    }
}

TEST_F(DewPointTest, SaturatedAirGivesTheTemperatureBack) {
    for (double t : {0.0, 0.5, 12.25, 25.0, 37.0, 50.0}) {
        const double dewPoint = DewPoint(100, t);
        EXPECT_NEAR(dewPoint, t, 1e-13) << t;
    }
    EXPECT_EQ(FormatTwoDecimals(DewPoint(100, 0)), "0.00");
}

// An independent model of the computation: every arithmetic step rounded to extended
// where the procedure rounds it, roundings to double where the procedure puts them, and
// the processor's 2^x - 1 and y * log2(x) taken as the correctly rounded values (from
// 113-bit quad precision) moved by a chosen number of units in the last place: the
// instructions are only promised to be within one unit, and rounding g to double can
// turn that into a visible last-bit difference of the result.
long double RoundedToExtended(__float128 value) {
    return static_cast<long double>(value);
}

__float128 Quad(const char* decimal) {
    return strtoflt128(decimal, nullptr);
}

long double MovedByUlps(long double value, int ulps) {
    for (; ulps > 0; --ulps)
        value = std::nextafter(value, HUGE_VALL);
    for (; ulps < 0; ++ulps)
        value = std::nextafter(value, -HUGE_VALL);
    return value;
}

struct Model {
    long double a = 17.62L, b = 243.12L, c = 6.415L;
    int expUlps = 0, lnUlps = 0;

    long double Exp(long double x) const {
        const long double log2e =
            RoundedToExtended(Quad("1.44269504088896340735992468100189213742664595415299"));
        const long double t = x * log2e;
        const long double n = std::nearbyint(t);
        const long double f = t - n;
        const long double twoToFMinusOne = RoundedToExtended(exp2q(static_cast<__float128>(f)) - 1);
        return std::ldexp(MovedByUlps(twoToFMinusOne, expUlps) + 1.0L, static_cast<int>(n));
    }

    long double Ln(long double x) const {
        const long double ln2 =
            RoundedToExtended(Quad("0.69314718055994530941723212145817656807550013436026"));
        return MovedByUlps(
            RoundedToExtended(static_cast<__float128>(ln2) * log2q(static_cast<__float128>(x))),
            lnUlps);
    }

    double DewPoint(double rh, double t) const {
        const long double T = t, RH = rh;
        const long double es = Exp(a * T / (b + T) + c);
        const long double e = es / 100.0L * RH;
        const long double g = Ln(e) - c;
        const double gd = static_cast<double>(g);
        const double d = static_cast<double>(a - g);
        return static_cast<double>(static_cast<long double>(gd) / static_cast<long double>(d) * b);
    }
};

bool WithinOneUlpOfTheInstructions(double ours, double rh, double t) {
    for (int expUlps = -1; expUlps <= 1; ++expUlps)
        for (int lnUlps = -1; lnUlps <= 1; ++lnUlps)
            if (Bits(ours) == Bits(Model{17.62L, 243.12L, 6.415L, expUlps, lnUlps}.DewPoint(rh, t)))
                return true;
    return false;
}

TEST_F(DewPointTest, MatchesTheStepByStepModelToTheLastBit) {
    const Model exact;
    const Model doubleConstants{17.62, 243.12, 6.415};
    int compared = 0, sameAsExactModel = 0, sameAsDoubleConstants = 0;
    for (int rhStep = 0; rhStep <= 320; ++rhStep) {
        for (int tStep = 0; tStep <= 200; ++tStep) {
            const double rh = 20.0 + rhStep * 0.25, t = tStep * 0.25;
            const double ours = DewPoint(rh, t);
            ++compared;
            sameAsExactModel += Bits(ours) == Bits(exact.DewPoint(rh, t));
            sameAsDoubleConstants += Bits(ours) == Bits(doubleConstants.DewPoint(rh, t));
            ASSERT_TRUE(WithinOneUlpOfTheInstructions(ours, rh, t))
                << rh << " %, " << t << " C: " << std::hexfloat << ours << ", model "
                << exact.DewPoint(rh, t);
        }
    }
    // Where the instructions round correctly, which is nearly always, the bits agree.
    EXPECT_GE(sameAsExactModel, compared - compared / 1000) << "of " << compared;
    // The constants are the extended values of the decimals, not widened doubles: that
    // choice shows in the last bit of a large share of the results.
    EXPECT_LT(sameAsDoubleConstants, compared * 3 / 4) << "of " << compared;
}

TEST_F(DewPointTest, RaisesWhatTheEnvironmentMakesAnError) {
    EXPECT_THROW(DewPoint(0, 20), EZeroDivide); // ln(0)
    InitFloatingPoint();
    EXPECT_THROW(DewPoint(-10, 20), EInvalidOp); // ln of a negative pressure
    InitFloatingPoint();
    EXPECT_NO_THROW(DewPoint(20, 0));
    EXPECT_EQ(ControlWord(), StartupControlWord);
}

} // namespace
} // namespace vantrel::testing
