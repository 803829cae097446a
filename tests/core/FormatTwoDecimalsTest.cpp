#include "core/FormatTwoDecimals.h"

#include "CoreTestSupport.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace vantrel::testing {
namespace {

struct FormatCase {
    double value;
    std::string text;
};

class FormatTwoDecimalsTest : public CoreTest {};

void ExpectWrites(const std::vector<FormatCase>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(FormatTwoDecimals(c.value), c.text) << std::hexfloat << c.value;
}

TEST_F(FormatTwoDecimalsTest, WritesTwoDecimalsHalfAwayFromZero) {
    ExpectWrites({
        {11.3187867, "11.32"},
        {-20.348309, "-20.35"},
        {0.0, "0.00"},
        {-0.0, "0.00"},
        {0.125, "0.13"},
        {-0.125, "-0.13"},
        {2.675, "2.67"},    // held as 2.67499999999999982...
        {99.995, "100.00"}, // held as 99.99500000000000454...
        {-0.005, "-0.01"},  // held as -0.00500000000000000010...
        {0.007, "0.01"},
        {0.05, "0.05"},
        {0.5, "0.50"},
        {9.995, "9.99"}, // held as 9.9949999999999992...
        {9.999, "10.00"},
        {1234567.891, "1234567.89"},
        {1e17, "100000000000000000.00"},
        {123.0, "123.00"},
        {-7.1, "-7.10"},
    });
}

TEST_F(FormatTwoDecimalsTest, NeverWritesMinusZero) {
    ExpectWrites({
        {-0.004999, "0.00"},
        {-0.00138, "0.00"},
        {-1e-300, "0.00"},
        {-std::numeric_limits<double>::denorm_min(), "0.00"},
        {std::numeric_limits<double>::denorm_min(), "0.00"},
    });
}

// The 18-digit expansion comes first: from 10^15 on, the second decimal is its 18th
// digit, so the expansion's own rounding (to nearest, ties to even) decides it.
TEST_F(FormatTwoDecimalsTest, EighteenDigitExpansionDecidesFromTenToTheFifteen) {
    ExpectWrites({
        {1000000000000000.125, "1000000000000000.12"},
        {1000000000000000.375, "1000000000000000.38"},
        {-1000000000000000.625, "-1000000000000000.62"},
        {std::nextafter(0.125, 0.0), "0.12"}, // 0.12499999999999998612...
        // 1016.754999999999995452...: 18 digits give 1016.75500000000000, which rounds up.
        {0x1.fc60a3d70a3d7p+9, "1016.76"},
    });
}

TEST_F(FormatTwoDecimalsTest, WritesLargeMagnitudesInScientificForm) {
    ExpectWrites({
        {1e18, "1E18"},
        {1.5e18, "1.5E18"},
        {-2.5e20, "-2.5E20"},
        {123456789012345678e3, "1.23456789012345684E20"},
        {std::numeric_limits<double>::max(), "1.79769313486231571E308"},
        {999999999999999999.9, "1E18"},
    });
}

TEST_F(FormatTwoDecimalsTest, WritesInfinityAndNaNWithoutSign) {
    ExpectWrites({
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::quiet_NaN(), "NAN"},
    });
}

TEST_F(FormatTwoDecimalsTest, WritesTheDecimalMarkOfTheMoment) {
    DecimalMarkScope comma(',');
    ExpectWrites(
        {{11.3187867, "11,32"}, {-20.348309, "-20,35"}, {1.5e18, "1,5E18"}, {1e18, "1E18"}});
}

// The mark given is the one written, whatever DecimalMark holds, by every writer: zero,
// the fixed layout, eighteen digits before the point, and the scientific layout.
TEST_F(FormatTwoDecimalsTest, WritesTheMarkItIsGiven) {
    const std::vector<FormatCase> withDot = {
        {0.0, "0.00"},
        {-0.004, "0.00"},
        {11.3187867, "11.32"},
        {99.995, "100.00"},
        {1e17, "100000000000000000.00"},
        {123456789012345678.0, "123456789012345680.00"},
        {1.5e18, "1.5E18"},
        {1e20, "1E20"},
    };
    for (const char mark : {',', '.'}) {
        DecimalMarkScope other(mark == ',' ? '.' : ',');
        for (const auto& c : withDot) {
            std::string expected = c.text;
            for (char& character : expected)
                if (character == '.')
                    character = mark;
            EXPECT_EQ(FormatTwoDecimals(c.value, mark), expected) << std::hexfloat << c.value;
        }
    }
}

TEST_F(FormatTwoDecimalsTest, LeavesTheEnvironmentAsItFindsIt) {
    for (std::uint16_t word : {StartupControlWord, ScanControlWord}) {
        SetControlWord(word);
        FormatTwoDecimals(11.3187867);
        FormatTwoDecimals(-1e300);
        EXPECT_EQ(ControlWord(), word);
    }
}

// The exact decimal value of the double (glibc prints it digit for digit), rounded half
// away from zero at the second decimal. Below 10^15 the 18-digit step can only differ when
// the 3rd to 18th significant decimals are all 4s or all 9s, which random values do not hit.
std::string ExactHalfAwayFromZero(double value) {
    char exact[1100];
    std::snprintf(exact, sizeof exact, "%.1074f", std::fabs(value));
    std::string text(exact);
    const std::size_t point = text.find('.');
    const bool up = text[point + 3] >= '5';
    text.resize(point + 3);
    if (up) {
        int i = static_cast<int>(text.size()) - 1;
        for (; i >= 0; --i) {
            if (text[static_cast<std::size_t>(i)] == '.')
                continue;
            if (text[static_cast<std::size_t>(i)] != '9') {
                ++text[static_cast<std::size_t>(i)];
                break;
            }
            text[static_cast<std::size_t>(i)] = '0';
        }
        if (i < 0)
            text.insert(text.begin(), '1');
    }
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + text;
}

TEST_F(FormatTwoDecimalsTest, AgreesWithExactHalfAwayRoundingOnRandomValues) {
    std::mt19937_64 random(1215);
    std::uniform_real_distribution<double> exponent(-6.0, 15.0);
    std::uniform_int_distribution<int> sign(0, 1);
    for (int i = 0; i < 50000; ++i) {
        double value = std::pow(10.0, exponent(random));
        if (sign(random))
            value = -value;
        ASSERT_EQ(FormatTwoDecimals(value), ExactHalfAwayFromZero(value)) << std::hexfloat << value;
    }
}

} // namespace
} // namespace vantrel::testing
