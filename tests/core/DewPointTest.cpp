/*
 * Evaluates the dew point formula at chosen humidities and temperatures and holds the results
 * against known values, both as doubles and as two-decimal texts. Saturated air has to give back
 * its own temperature, and pressures without a finite logarithm have to raise an error. After each
 * raised error the floating-point environment is set up again before the next call.
 */
#include "core/DewPoint.h"

#include "CoreTestSupport.h"
#include "core/Exceptions.h"
#include "core/FormatTwoDecimals.h"

#include <cmath>

namespace vantrel::testing {
namespace {

class DewPointTest : public CoreTest {};

struct DewPointCase {
    double rh, t;
    double approximately;
    std::string shown;
};

TEST_F(DewPointTest, GivesTheMagnusDewPoint) {
    // The last case, -0.00138, rounds to zero and is shown without a minus sign.
    const std::vector<DewPointCase> cases = {
        {20, 0, -20.3483, "-20.35"}, {65, 18, 11.3188, "11.32"}, {50, 20, 9.2552, "9.26"},
        {20, 50, 20.9219, "20.92"},  {20, 20, -3.6709, "-3.67"}, {75, 10, 5.7692, "5.77"},
        {100, 25, 25.0, "25.00"},    {100, 50, 50.0, "50.00"},   {99.99, 0, -0.00138, "0.00"},
    };
    for (const auto& c : cases) {
        const double dewPoint = DewPoint(c.rh, c.t);
        // 5e-5 is half a unit of the fourth decimal: 11.3188 admits 11.31875 to 11.31885.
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

// The bit-for-bit check against an independently evaluated, correctly rounded model is in
// DewPointReferenceTest (MPFR).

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
