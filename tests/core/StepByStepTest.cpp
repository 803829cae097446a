// The conversions and the exponential against their procedures written out here step by
// step with the extended operations, on every processor: the integer shortcuts of the
// scan (digits gathered in an integer, times ten plus a digit past 2^64), of the writer
// (the scaling and its rounding to an integer, the division by ten, the digits kept) and
// of the exponential's split at the nearest integer hold to the steps they stand for.
// The same bits or text, the same error kind, the same flags.

#include "CoreTestSupport.h"
#include "core/Exceptions.h"
#include "core/FormatTwoDecimals.h"
#include "core/MantissaAccumulator.h"
#include "core/PowersOfTen.h"
#include "core/TextToNumber.h"
#include "core/arithmetic/ExtendedMath.h"

#include <random>

namespace vantrel::testing {
namespace {

constexpr Extended Ten{false, Extended::Bias + 3, 0xA000000000000000};
constexpr Extended One{false, Extended::Bias, Extended::IntegerBit};

// A conversion's outcome: its double's bits, or the kind of error it raised.
struct Outcome {
    enum Kind { Number, ConvertError, Overflow } kind = Number;
    std::uint64_t bits = 0;
    bool operator==(const Outcome& other) const { return kind == other.kind && bits == other.bits; }
};

template <typename Conversion> Outcome OutcomeOf(Conversion conversion) {
    Outcome outcome;
    try {
        outcome.bits = Bits(conversion());
    } catch (const EConvertError&) {
        outcome.kind = Outcome::ConvertError;
    } catch (const EOverflow&) {
        outcome.kind = Outcome::Overflow;
    }
    return outcome;
}

// TextToNumber's steps 1 to 9 (TextToNumber.h), every digit through an extended
// multiplication and addition.
double ReadStepByStep(const std::string& text, char mark) {
    std::size_t at = 0;
    const auto next = [&](char c) { return at < text.size() && text[at] == c; };
    const auto digit = [&] { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    const std::uint16_t callerWord = ControlWord();
    ClearStatusFlags();
    SetControlWord(ScanControlWord);
    while (next(' '))
        ++at;
    bool negative = false;
    if (next('+') || next('-'))
        negative = text[at++] == '-';
    Extended accumulator;
    bool mantissa = false;
    std::int64_t fraction = 0;
    for (; digit(); ++at, mantissa = true)
        accumulator = accumulator * Ten + ExtendedFromInteger(std::uint64_t(text[at] - '0'));
    if (next(mark)) {
        ++at;
        mantissa = true;
        for (; digit(); ++at, ++fraction)
            accumulator = accumulator * Ten + ExtendedFromInteger(std::uint64_t(text[at] - '0'));
    }
    std::int64_t exponent = 0;
    bool number = mantissa;
    if (number && (next('e') || next('E'))) {
        ++at;
        bool exponentNegative = false;
        if (next('+') || next('-'))
            exponentNegative = text[at++] == '-';
        for (; digit() && exponent < 500; ++at)
            exponent = exponent * 10 + (text[at] - '0');
        if (exponentNegative)
            exponent = -exponent;
    }
    while (next(' '))
        ++at;
    number = number && at == text.size();
    std::int64_t scale = exponent - fraction;
    Extended value =
        ScaleByPowerOfTen(accumulator, static_cast<std::int32_t>(scale < -5120 ? -5120 : scale));
    if (negative)
        value = value.Negated();
    const bool beyond = (StatusFlags() & (flags::Overflow | flags::InvalidOperation)) != 0;
    SetControlWord(callerWord);
    ClearStatusFlags();
    if (!number || beyond)
        throw EConvertError(text);
    const double narrowed = Narrow(value, static_cast<Rounding>((callerWord >> 10) & 3));
    RaiseFloatingPointErrors();
    ClearStatusFlags();
    return narrowed;
}

// FormatTwoDecimals' steps 1 to 9 (FormatTwoDecimals.h), on the digits as a string.
std::string WriteStepByStep(double value, char mark) {
    if (value == 0)
        return std::string("0") + mark + "00";
    if (std::isinf(value))
        return "INF";
    if (std::isnan(value))
        return "NAN";
    const int e = std::ilogb(value);
    int n = static_cast<int>(std::floor(e * 19728 / 65536.0)) + 1;
    Extended y = RoundToInteger(ScaleByPowerOfTen(Widen(value).Magnitude(), 18 - n));
    if (Compare(y, powers_of_ten::units[18]) != Ordering::Less) {
        y = RoundToInteger(y / Ten);
        ++n;
    }
    std::string digits = std::to_string(IntegralToUint64(y));
    digits.insert(0, 18 - digits.size(), '0');
    int p = n + 2;
    bool negative = std::signbit(value);
    if (p < 0) {
        digits.clear();
        n = 0;
        negative = false;
    } else if (p > 18) {
        p = 18;
    }
    if (p >= 0 && p < 18 && digits[static_cast<std::size_t>(p)] >= '5') {
        digits.resize(static_cast<std::size_t>(p));
        int last = p - 1;
        while (last >= 0 && digits[static_cast<std::size_t>(last)] == '9')
            --last;
        if (last < 0) {
            digits = "1";
            ++n;
        } else {
            ++digits[static_cast<std::size_t>(last)];
            digits.resize(static_cast<std::size_t>(last + 1));
        }
    } else if (p >= 0) {
        digits.resize(static_cast<std::size_t>(p));
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (digits.empty())
            negative = false;
    }
    std::string text = negative ? "-" : "";
    if (n > 18) {
        text += digits[0];
        if (digits.size() > 1)
            text += mark + digits.substr(1);
        return text + "E" + std::to_string(n - 1);
    }
    // Fixed: the integer part ("0", or N digits filled up with zeros), the mark, and two
    // decimals (zeros first for a negative N, then the digits not yet written).
    const std::size_t point = n > 0 ? static_cast<std::size_t>(n) : 0;
    std::string integer = point == 0 ? "0" : digits.substr(0, std::min(point, digits.size()));
    if (point > 0)
        integer.resize(point, '0');
    std::string decimals(static_cast<std::size_t>(n < 0 ? std::min(-n, 2) : 0), '0');
    decimals += point < digits.size() ? digits.substr(point) : "";
    decimals.resize(2, '0');
    return text + integer + mark + decimals;
}

// ExpExtended's route: t = x log2 e, n = RoundToInteger(t), f = t - n, (2^f - 1) + 1,
// scaled by 2^n.
Extended ExpStepByStep(Extended x) {
    const Extended t = x * Log2OfE;
    const Extended n = RoundToInteger(t);
    const Extended w = TwoToTheMinusOne(t - n) + One;
    if (n.IsNaN())
        return w + n;
    if (!n.IsFinite() || n.BiasedExponent() >= Extended::Bias + 31)
        return ScaleByPowerOfTwo(w, n.IsNegative() ? -70000 : 70000);
    const auto magnitude = static_cast<std::int32_t>(IntegralToUint64(n.Magnitude()));
    return ScaleByPowerOfTwo(w, n.IsNegative() ? -magnitude : magnitude);
}

class StepByStep : public CoreTest {};

std::string RandomText(std::mt19937_64& random, char mark) {
    std::string text(static_cast<std::size_t>(random() % 3 == 0 ? random() % 3 : 0), ' ');
    if (random() % 3 == 0)
        text += "+-"[random() % 2];
    static const int lengths[] = {1, 2, 4, 9, 17, 18, 19, 20, 21, 22, 25, 30, 40, 100, 4931, 4940};
    const int digits = lengths[random() % (sizeof lengths / sizeof lengths[0])];
    const int pointAt = random() % 2 == 0
                            ? static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1))
                            : -1;
    for (int i = 0; i < digits; ++i) {
        if (i == pointAt)
            text += mark;
        // Runs of nines and zeros, so that carries and ties occur.
        const auto kind = random() % 4;
        text += kind == 0 ? '9' : kind == 1 ? '0' : static_cast<char>('0' + random() % 10);
    }
    if (pointAt == digits)
        text += mark;
    if (random() % 2 == 0) {
        text += "eE"[random() % 2];
        if (random() % 2 == 0)
            text += "+-"[random() % 2];
        text += std::to_string(random() % 2 == 0 ? random() % 40 : random() % 5200);
    }
    text += std::string(random() % 4 == 0 ? 1 : 0, ' ');
    if (random() % 10 == 0)
        text.insert(static_cast<std::size_t>(random() % (text.size() + 1)), 1,
                    "x.,e- "[random() % 6]);
    return text;
}

TEST_F(StepByStep, ReadsEveryTextAsTheStepsDo) {
    std::mt19937_64 random(31);
    for (int i = 0; i < 100000; ++i) {
        const char mark = i % 4 == 0 ? ',' : '.';
        DecimalMarkScope scope(mark);
        const std::string text = RandomText(random, mark);
        // In the caller's rounding direction, which the last step follows.
        const std::uint16_t word = static_cast<std::uint16_t>(StartupControlWord | (i % 4) << 10);
        SetControlWord(word);
        const Outcome steps = OutcomeOf([&] { return ReadStepByStep(text, mark); });
        InitFloatingPoint();
        SetControlWord(word);
        const Outcome ours = OutcomeOf([&] { return TextToNumber(text); });
        InitFloatingPoint();
        ASSERT_TRUE(ours == steps) << '"' << text << "\": " << ours.kind << " " << std::hex
                                   << ours.bits << ", steps " << steps.kind << " " << steps.bits;
    }
}

// Every bit of the accumulated mantissa, not only the double it narrows to: digit runs of
// every length past 2^64, with runs of nines and zeros and with the rounding carries they
// bring, up to and beyond the end of the extended range.
TEST_F(StepByStep, GathersTheMantissaAsTheStepsDo) {
    std::mt19937_64 random(30);
    static const std::size_t lengths[] = {19, 20, 21, 22, 23, 24, 26, 30, 45, 80, 4931, 4933, 4940};
    for (int i = 0; i < 40000; ++i) {
        std::string digits(lengths[random() % (sizeof lengths / sizeof lengths[0])], '0');
        for (char& digit : digits) {
            const auto kind = random() % 4;
            digit = kind == 0 ? '9' : kind == 1 ? '0' : static_cast<char>('0' + random() % 10);
        }
        ClearStatusFlags();
        Extended steps;
        for (char digit : digits)
            steps = steps * Ten + ExtendedFromInteger(std::uint64_t(digit - '0'));
        const bool stepsOverflow = (StatusFlags() & flags::Overflow) != 0;
        ClearStatusFlags();
        // Read in two pieces, as a mark between them would split them.
        MantissaAccumulator accumulator;
        const auto split = static_cast<std::size_t>(random() % (digits.size() + 1));
        const char* begin = digits.data();
        EXPECT_EQ(accumulator.ReadDigits(begin, begin + split), begin + split);
        EXPECT_EQ(accumulator.ReadDigits(begin + split, begin + digits.size()),
                  begin + digits.size());
        Extended ours;
        const bool fits = accumulator.Value(ours);
        ASSERT_EQ(fits, !stepsOverflow) << digits;
        if (fits) {
            ASSERT_TRUE(SameBits(ours, steps)) << digits << ": " << std::hex << ours.Significand()
                                               << " against " << steps.Significand();
        }
    }
}

double RandomValue(std::mt19937_64& random) {
    switch (random() % 4) {
    case 0: { // any bits
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case 1: // at and near ties of the third decimal
        return std::nextafter((static_cast<double>(random() % 2000000) + 0.5) / 1000,
                              random() % 2 ? 1e300 : -1e300) *
               (random() % 2 ? 1 : -1);
    default: // the magnitudes the program shows, and more
        return std::ldexp(static_cast<double>(random() >> 11), -53) *
               std::pow(10.0, static_cast<int>(random() % 26) - 5) * (random() % 2 ? 1 : -1);
    }
}

TEST_F(StepByStep, WritesEveryValueAsTheStepsDo) {
    std::mt19937_64 random(32);
    for (int i = 0; i < 300000; ++i) {
        const double value = RandomValue(random);
        const char mark = i % 5 == 0 ? ',' : '.';
        DecimalMarkScope scope(mark);
        ClearStatusFlags();
        const std::string steps = WriteStepByStep(value, mark);
        const std::uint16_t stepsFlags = StatusFlags();
        ClearStatusFlags();
        const std::string ours = FormatTwoDecimals(value);
        ASSERT_EQ(ours, steps) << std::hexfloat << value;
        ASSERT_EQ(StatusFlags(), stepsFlags) << std::hexfloat << value;
    }
}

TEST_F(StepByStep, TakesTheExponentialsRoute) {
    std::mt19937_64 random(33);
    for (int i = 0; i < 300000; ++i) {
        // Arguments of every size, the formula's (about 6.4 to 9.4), and near halves of t.
        Extended x(random() % 2 == 0,
                   static_cast<std::uint16_t>(Extended::Bias - 70 + random() % 86),
                   Extended::IntegerBit | random());
        if (i % 3 == 0) {
            x = Extended(false, Extended::Bias + 2 + random() % 2, Extended::IntegerBit | random());
        } else if (i % 3 == 1) {
            // x such that x log2 e lies within a few units of k + 1/2.
            const Extended half =
                ScaleByPowerOfTwo(ExtendedFromInteger(2 * (random() % 40000) + 1), -1);
            const Extended guess = half / Log2OfE;
            x = Extended(random() % 2 == 0, guess.BiasedExponent(),
                         guess.Significand() + random() % 5 - 2);
        }
        ClearStatusFlags();
        const Extended steps = ExpStepByStep(x);
        const std::uint16_t stepsFlags = StatusFlags();
        ClearStatusFlags();
        const Extended ours = ExpExtended(x);
        ASSERT_TRUE(SameBits(ours, steps))
            << std::hex << x.SignAndExponent() << ':' << x.Significand();
        ASSERT_EQ(StatusFlags(), stepsFlags)
            << std::hex << x.SignAndExponent() << ':' << x.Significand();
    }
}

} // namespace
} // namespace vantrel::testing
