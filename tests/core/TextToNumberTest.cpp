#include "core/TextToNumber.h"

#include "CoreTestSupport.h"
#include "core/Exceptions.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace vantrel::testing {
namespace {

struct NumberCase {
    std::string text;
    double expected;
};

class TextToNumberTest : public CoreTest {};

void ExpectReadsAs(const std::vector<NumberCase>& cases) {
    for (const auto& c : cases) {
        double result = 0;
        try {
            result = TextToNumber(c.text);
        } catch (const Exception& error) {
            ADD_FAILURE() << "text \"" << c.text << "\" raised: " << error.Message();
            continue;
        }
        EXPECT_EQ(Bits(result), Bits(c.expected))
            << "text \"" << c.text << "\" gave " << std::hexfloat << result;
    }
}

TEST_F(TextToNumberTest, ReadsNumbersToTheExpectedBits) {
    const double negativeZero = -0.0;
    ExpectReadsAs({
        {"65", 65.0},
        {"   65   ", 65.0},
        {"+65", 65.0},
        {"0065", 65.0},
        {"65.", 65.0},
        {"65.000", 65.0},
        {".5", 0.5},
        {"5e-1", 0.5},
        {"6.5e1", 65.0},
        {"650E-1", 65.0},
        {"6.5E+1", 65.0},
        {"65e", 65.0},
        {"65e+", 65.0},
        {"65E-", 65.0},
        {"65e ", 65.0},
        {".", 0.0},
        {"+.", 0.0},
        {".e5", 0.0},
        {"0", 0.0},
        {"-.", negativeZero},
        {"-0", negativeZero},
        {"  -0  ", negativeZero},
        {"20.0000000000000000001", 20.0},
        {"19.9999999999999999999", 20.0},
        {"18.5", 18.5},
        {"-20.35", -20.35},
        {"0.1", 0x1.999999999999ap-4},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
    });
}

// Below the double range is no failure: subnormals and zeros keep their sign.
TEST_F(TextToNumberTest, UnderflowGivesSubnormalsAndZeros) {
    ExpectReadsAs({
        {"1e-400", 0.0},
        {"1e-4999", 0.0},
        {"-1e-400", -0.0},
        {"1e-310", 0x0.012688b70e62bp-1022},
        {"-5e-324", -0x0.0000000000001p-1022},
        {"0." + std::string(5200, '0') + "1", 0.0},
    });
}

// A long mantissa brings its own scale: 4900 fraction digits and an exponent of -219
// ask for 10^-5119, still scaled; one step further, 10^-5120 gives zero outright,
// however large the accumulated digits.
TEST_F(TextToNumberTest, ScalesLongMantissasDownToTheTableLimitAndNoFurther) {
    const std::string mantissa = "1." + std::string(4900, '0');
    EXPECT_NEAR(TextToNumber(mantissa + "e-150") / 1e-150, 1.0, 1e-15);
    EXPECT_NEAR(TextToNumber(mantissa + "e-219") / 1e-219, 1.0, 1e-15);
    EXPECT_EQ(Bits(TextToNumber(mantissa + "e-220")), Bits(0.0));
    EXPECT_EQ(Bits(TextToNumber("-" + mantissa + "e-220")), Bits(-0.0));
}

// Where the digit-by-digit accumulation, the table scaling and the final narrowing each
// round, the result is not the correctly rounded one that strtod gives. The expected bits
// come from an exact rational model of those roundings.
TEST_F(TextToNumberTest, RoundsAtEachStepNotOnceLikeStrtod) {
    const std::vector<NumberCase> cases = {
        // 1e30 and 1e96 from the tables, their product rounded to extended, then to double.
        {"1e126", 0x1.7a2ecc414a040p+418},
        // 2^-1075 exactly after the scaling, a tie that narrowing rounds to the smallest
        // subnormal; the exact value lies just below the tie.
        {"2.470328229206232720882538e-324", 0x0.0000000000001p-1022},
        // 1 + 2^-53 exactly: the 55-digit accumulator rounds up before the tie is seen.
        {"1.00000000000000011102230246251565404236316680908203125", 0x1.0000000000001p+0},
    };
    ExpectReadsAs(cases);
    for (const auto& c : cases)
        EXPECT_NE(Bits(std::strtod(c.text.c_str(), nullptr)), Bits(c.expected)) << c.text;
}

TEST_F(TextToNumberTest, RejectsTextsThatAreNotNumbers) {
    // clang-format off
    const std::vector<std::string> texts = {
        "abc", "  1 x ",  // the message quotes the whole text, blanks included
        "", "   ", "+", "-", "e5", "E5",
        "+-5", "- 5", "5 0", "1.5.2", "1e 5", "1e5e5", "--5", "5-",
        "1,5", "1,000", "1.000,5", "0x1A", "$1A", "Inf", "NaN", "50%",
        "\t65", "65\t", "\xA0" "65", "65\n", "\xB9", std::string("6\0" "5", 3),
        // a digit left over after the exponent stop at 500
        "1e5000", "1e0005000", "1e-5000",
        // beyond the extended range, in the scaling or in the accumulator
        "1e4999", "-1e4999", "1" + std::string(4933, '0'), "1.5" + std::string(5000, '5'),
    };
    // clang-format on
    for (const auto& text : texts) {
        try {
            TextToNumber(text);
            ADD_FAILURE() << "accepted \"" << text << '"';
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
        } catch (const Exception& error) {
            ADD_FAILURE() << "\"" << text << "\" raised " << error.Message();
        }
    }
}

TEST_F(TextToNumberTest, ValuesBeyondTheDoubleRangeOverflow) {
    for (const std::string& text : std::vector<std::string>{
             "1e400", "1e500", "-2e308", "1.8e308", "1e0499", "1" + std::string(4932, '0')}) {
        try {
            TextToNumber(text);
            ADD_FAILURE() << "accepted \"" << text << '"';
        } catch (const EOverflow& error) {
            EXPECT_EQ(error.Message(), "Floating point overflow");
            EXPECT_EQ(ControlWord(), StartupControlWord) << text;
            EXPECT_EQ(StatusFlags(), 0) << text;
        }
    }
}

// The caller's word decides the narrowing: where overflow only sets its flag, a value
// beyond the double range becomes infinity instead of an error.
TEST_F(TextToNumberTest, OverflowFollowsTheCallersControlWord) {
    SetControlWord(ScanControlWord);
    EXPECT_EQ(TextToNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(TextToNumber("-2e308"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(StatusFlags(), 0);
}

// Whatever the outcome, the caller's control word is back and no status flag is left.
TEST_F(TextToNumberTest, RestoresTheCallersEnvironmentOnEveryReturn) {
    const std::uint16_t callerWords[] = {StartupControlWord, ScanControlWord,
                                         0x1B32 /* rounding up */, 0x1232 /* 53-bit */,
                                         0x1F3F /* toward zero */};
    const std::string texts[] = {"18.5",   "1e-400", "abc",
                                 "1e4999", "1e400",  "0." + std::string(600, '3')};
    for (std::uint16_t word : callerWords) {
        for (const auto& text : texts) {
            SetControlWord(word);
            RaiseAllFlags();
            ASSERT_NE(StatusFlags(), 0);
            try {
                TextToNumber(text);
            } catch (const Exception&) {
            }
            EXPECT_EQ(ControlWord(), word) << text;
            EXPECT_EQ(StatusFlags(), 0) << std::hex << "word " << word << " text " << text;
        }
    }
}

// The scan itself runs at full precision and to nearest whatever the caller's word says;
// only the final narrowing follows the caller's rounding.
TEST_F(TextToNumberTest, ScansInExtendedWhateverTheCallersPrecision) {
    SetControlWord(0x1032); // 24-bit significand
    EXPECT_EQ(Bits(TextToNumber("16777217")), Bits(16777217.0));
    SetControlWord(0x1F32); // toward zero
    EXPECT_EQ(Bits(TextToNumber("0.1")), Bits(0x1.9999999999999p-4));
    SetControlWord(0x1B32); // up
    EXPECT_EQ(Bits(TextToNumber("0.1")), Bits(0x1.999999999999ap-4));
}

TEST_F(TextToNumberTest, ReadsTheDecimalMarkOfTheMoment) {
    DecimalMarkScope comma(',');
    ExpectReadsAs({{"1,5", 1.5}, {",5", 0.5}, {"-1,25e1", -12.5}, {",", 0.0}});
    EXPECT_THROW(TextToNumber("1.5"), EConvertError);
    EXPECT_THROW(TextToNumber("1,5,2"), EConvertError);
}

// The mark given is the one read, whatever DecimalMark holds.
TEST_F(TextToNumberTest, ReadsTheMarkItIsGiven) {
    {
        DecimalMarkScope dot('.');
        for (const auto& [text, value] : std::vector<std::pair<std::string, double>>{
                 {"1,5", 1.5}, {",5", 0.5}, {"-1,25e1", -12.5}, {",", 0.0}})
            EXPECT_EQ(Bits(TextToNumber(text, ',')), Bits(value)) << text;
        EXPECT_THROW(TextToNumber("1.5", ','), EConvertError);
    }
    DecimalMarkScope comma(',');
    EXPECT_EQ(Bits(TextToNumber("18.5", '.')), Bits(18.5));
    EXPECT_THROW(TextToNumber("18,5", '.'), EConvertError);
}

TEST_F(TextToNumberTest, ReadsTheCommaOfAGermanLocale) {
    EnvironmentScope environment;
    environment.Set("LC_ALL", "de_DE.UTF-8");
    ReadRegionalDecimalMark();
    ASSERT_EQ(DecimalMark, ',') << "the de_DE.UTF-8 locale is missing: run ./setup.sh test";
    ExpectReadsAs({{"1,5", 1.5}, {",5", 0.5}, {"18,5", 18.5}});
    EXPECT_THROW(TextToNumber("1.5"), EConvertError);
}

// Integers that a double holds exactly are read exactly, as strtod reads them; texts in
// general are within one unit in the last place of strtod's correctly rounded value.
TEST_F(TextToNumberTest, AgreesWithStrtodWhereBothAreExactAndStaysClose) {
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<std::uint64_t> integers(0, (std::uint64_t{1} << 53));
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(integers(random)));
        ASSERT_EQ(Bits(TextToNumber(text)), Bits(std::strtod(text, nullptr))) << text;
    }
    std::uniform_int_distribution<int> exponents(-300, 300);
    std::uniform_int_distribution<int> digitCounts(1, 25);
    std::uniform_int_distribution<int> digits(0, 9);
    for (int i = 0; i < 20000; ++i) {
        std::string mantissa = std::to_string(1 + digits(random) % 9) + ".";
        for (int n = digitCounts(random); n > 0; --n)
            mantissa += static_cast<char>('0' + digits(random));
        const std::string number = mantissa + "e" + std::to_string(exponents(random));
        const double ours = TextToNumber(number);
        const double reference = std::strtod(number.c_str(), nullptr);
        ASSERT_LE(std::fabs(ours - reference),
                  std::fabs(std::nextafter(reference, 0.0) - reference))
            << number;
    }
}

} // namespace
} // namespace vantrel::testing
