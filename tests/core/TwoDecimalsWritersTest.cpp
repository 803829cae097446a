// Steps 5 to 9 of FormatTwoDecimals (FormatTwoDecimals.h), the rounding at the second
// decimal and the two layouts, held against a model written here: the exact value
// y 10^(N - 18) as decimal text, rounded half away from zero by adding one to that text,
// and laid out as the header says. Each writer (TwoDecimalsFast.h, TwoDecimalsGeneral.h)
// is checked on the (y, N) that FormatTwoDecimals.cpp gives it, with both signs and both
// decimal marks. y has its 18 digits (10^17 <= y < 10^18), as steps 2 to 4 make it.

#include "CoreTestSupport.h"
#include "core/FormatTwoDecimals.h"
#include "core/TwoDecimalsFast.h"
#include "core/TwoDecimalsGeneral.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::testing {
namespace {

using two_decimals::ScaledDigits;

constexpr std::uint64_t SmallestY = 100000000000000000; // 10^17
constexpr std::uint64_t LargestY = 999999999999999999;  // 10^18 - 1

// The model.

// Adds one to a string of decimal digits, carrying leftwards through nines; a carry out of
// the first digit puts a "1" in front.
void AddOne(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string WithoutLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// The value y 10^(N - 18) rounded half away from zero to hundredths, as the digits of a
// whole number of hundredths: the exact value's digits up to the second decimal, plus one
// when the third decimal is 5 or more (what follows it only adds to the excess).
std::string RoundedHundredths(const ScaledDigits& scaled) {
    std::string digits = std::to_string(scaled.y);
    const int decimals = two_decimals::SignificantDigits - scaled.digitsBeforePoint;
    if (decimals < 3) // the value is whole, or has fewer than three decimals: pad with zeros
        digits.append(static_cast<std::size_t>(3 - decimals), '0');
    else if (static_cast<std::size_t>(decimals) >= digits.size()) // below one: zeros first
        digits.insert(0, static_cast<std::size_t>(decimals) - digits.size() + 1, '0');
    // The point stands before the last max(decimals, 3) digits; keep two of those.
    const std::size_t pointAt = digits.size() - static_cast<std::size_t>(std::max(decimals, 3));
    std::string hundredths = digits.substr(0, pointAt + 2);
    if (digits[pointAt + 2] >= '5')
        AddOne(hundredths);
    return hundredths;
}

// Step 9's fixed layout, for N <= 18, from the rounded hundredths.
std::string ModelFixed(const ScaledDigits& scaled, bool negative, char mark) {
    const std::string hundredths = RoundedHundredths(scaled);
    const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
    const std::string whole = WithoutLeadingZeros(hundredths.substr(0, hundredths.size() - 2));
    return (negative && !zero ? "-" : "") + whole + mark + hundredths.substr(hundredths.size() - 2);
}

// Step 9's scientific layout, for N > 18: every digit of y, less its trailing zeros.
std::string ModelScientific(const ScaledDigits& scaled, bool negative, char mark) {
    std::string digits = std::to_string(scaled.y);
    while (digits.back() == '0')
        digits.pop_back();
    std::string text = negative ? "-" : "";
    text += digits.substr(0, 1);
    if (digits.size() > 1)
        text += mark + digits.substr(1);
    return text + "E" + std::to_string(scaled.digitsBeforePoint - 1);
}

std::string ModelText(const ScaledDigits& scaled, bool negative, char mark) {
    if (scaled.digitsBeforePoint > two_decimals::SignificantDigits)
        return ModelScientific(scaled, negative, mark);
    return ModelFixed(scaled, negative, mark);
}

// The writers, and which (y, N) each takes (FormatTwoDecimals.cpp).

bool FixedTakes(const ScaledDigits& scaled) {
    return scaled.digitsBeforePoint >= -two_decimals::Decimals &&
           scaled.digitsBeforePoint < two_decimals::SignificantDigits;
}

bool ScientificTakes(const ScaledDigits& scaled) {
    return scaled.y >= SmallestY && scaled.digitsBeforePoint > two_decimals::SignificantDigits;
}

// The fast writers' text; the buffer is filled beforehand, so that a place they leave
// unwritten shows.
template <typename Writer>
std::string FastText(Writer writer, const ScaledDigits& scaled, bool negative, char mark) {
    char text[two_decimals::MaxTextLength];
    std::fill(std::begin(text), std::end(text), '#');
    return std::string(text, static_cast<std::size_t>(writer(scaled, negative, mark, text)));
}

std::string Described(const ScaledDigits& scaled, bool negative, char mark) {
    std::ostringstream description;
    description << "y " << scaled.y << ", N " << scaled.digitsBeforePoint
                << (negative ? ", negative" : "") << ", mark '" << mark << "'";
    return description.str();
}

// Every writer that takes (y, N), with both signs and both marks, against the model.
void ExpectWritersAgreeWithTheModel(const ScaledDigits& scaled) {
    for (const bool negative : {false, true}) {
        for (const char mark : {'.', ','}) {
            const std::string expected = ModelText(scaled, negative, mark);
            const std::string described = Described(scaled, negative, mark);
            EXPECT_EQ(two_decimals::WriteInGeneral(scaled, negative, mark), expected)
                << "general, " << described;
            if (FixedTakes(scaled)) {
                EXPECT_EQ(FastText(two_decimals::WriteFixed, scaled, negative, mark), expected)
                    << "fixed, " << described;
            }
            if (ScientificTakes(scaled)) {
                EXPECT_EQ(FastText(two_decimals::WriteScientific, scaled, negative, mark), expected)
                    << "scientific, " << described;
            }
        }
    }
}

// Every N of the fixed layout and its edges (the zeros below -2, the general route's 18),
// the first scientific ones, and those whose exponent gains a digit.
std::vector<int> EdgePointPositions() {
    std::vector<int> positions;
    for (int n = -3; n <= 21; ++n)
        positions.push_back(n);
    for (const int n : {100, 101, 1000, 1001})
        positions.push_back(n);
    return positions;
}

// y's digits in two parts: the p = N + 2 kept by step 7 (all 18 for p >= 18, none for
// p <= 0), and those dropped after them, each part one of these shapes.
using Shape = std::string (*)(std::size_t length);
const Shape KeptShapes[] = {
    [](std::size_t length) { return std::string("123456789012345678").substr(0, length); },
    // nines that a carry turns into zeros, past the first digit or up to it
    [](std::size_t length) { return std::string(length, '9'); },
    [](std::size_t length) { return length == 0 ? "" : "1" + std::string(length - 1, '9'); },
    // zeros that step 8 drops
    [](std::size_t length) { return length == 0 ? "" : "1" + std::string(length - 1, '0'); },
};
const Shape DroppedShapes[] = {
    // a tie: 5 and zeros
    [](std::size_t length) { return length == 0 ? "" : "5" + std::string(length - 1, '0'); },
    // just below: 4 and nines
    [](std::size_t length) { return length == 0 ? "" : "4" + std::string(length - 1, '9'); },
    // just above: 5, zeros and a 1
    [](std::size_t length) {
        return length < 2 ? std::string(length, '6') : "5" + std::string(length - 2, '0') + "1";
    },
    // nines, and zeros
    [](std::size_t length) { return std::string(length, '9'); },
    [](std::size_t length) { return std::string(length, '0'); },
    // well below: 0 and nines
    [](std::size_t length) { return length == 0 ? "" : "0" + std::string(length - 1, '9'); },
};

std::size_t KeptLength(int digitsBeforePoint) {
    const int p = digitsBeforePoint + two_decimals::Decimals;
    return static_cast<std::size_t>(std::clamp(p, 0, two_decimals::SignificantDigits));
}

class TwoDecimalsWriters : public CoreTest {};

// The model's own examples, worked by hand, so that the model is held to the header too.
TEST_F(TwoDecimalsWriters, WriteTheHeadersExamples) {
    struct Example {
        ScaledDigits scaled;
        bool negative;
        char mark;
        const char* text;
    };
    const Example examples[] = {
        // rounding half away from zero, and the carries through nines
        {{125000000000000000, 0}, false, '.', "0.13"},
        {{125000000000000000, 0}, true, '.', "-0.13"},
        {{124999999999999999, 0}, false, '.', "0.12"},
        {{999950000000000000, 2}, false, '.', "100.00"},
        {{995000000000000000, 0}, false, ',', "1,00"},
        {{999999999999999999, 1}, true, '.', "-10.00"},
        {{999999999999999999, 16}, false, '.', "9999999999999999.99"},
        {{999999999999999999, 15}, false, '.', "1000000000000000.00"},
        // negative values that round to zero, and those that do not
        {{499999999999999999, -2}, true, '.', "0.00"},
        {{500000000000000000, -2}, true, '.', "-0.01"},
        {{999999999999999999, -3}, true, ',', "0,00"},
        {{100000000000000000, -1}, true, '.', "-0.01"},
        // zeros filling the fixed layout
        {{100000000000000000, 18}, false, '.', "100000000000000000.00"},
        {{120000000000000000, 17}, false, ',', "12000000000000000,00"},
        {{123450000000000000, 3}, false, ',', "123,45"},
        {{700000000000000000, -1}, false, '.', "0.07"},
        // the scientific layout
        {{100000000000000000, 19}, false, '.', "1E18"},
        {{150000000000000000, 19}, true, ',', "-1,5E18"},
        {{123456789012345678, 21}, false, '.', "1.23456789012345678E20"},
        {{100000000000000000, 1001}, false, '.', "1E1000"},
    };
    for (const Example& example : examples) {
        const std::string described =
            Described(example.scaled, example.negative, example.mark) + ", " + example.text;
        EXPECT_EQ(ModelText(example.scaled, example.negative, example.mark), example.text)
            << described;
        ExpectWritersAgreeWithTheModel(example.scaled);
    }
    EXPECT_EQ(two_decimals::WriteZero('.'), "0.00");
    EXPECT_EQ(two_decimals::WriteZero(','), "0,00");
}

// Ties at the second decimal and either side of them, carries through nines (past the
// first digit too), kept digits that end in zeros, at every N of the layouts' edges.
TEST_F(TwoDecimalsWriters, RoundAndLayOutEveryEdgeAsTheModel) {
    for (const int n : EdgePointPositions()) {
        const std::size_t kept = KeptLength(n);
        for (const Shape keptShape : KeptShapes) {
            for (const Shape droppedShape : DroppedShapes) {
                const std::string digits =
                    keptShape(kept) + droppedShape(two_decimals::SignificantDigits - kept);
                const std::uint64_t y = std::stoull(digits);
                if (y < SmallestY) // a dropped part that starts with 0 and nothing kept
                    continue;
                ExpectWritersAgreeWithTheModel({y, n});
            }
        }
        for (const std::uint64_t y : {SmallestY, LargestY})
            ExpectWritersAgreeWithTheModel({y, n});
    }
}

// Random y at every N, half of them uniform and half a random kept part followed by one of
// the dropped shapes, so that ties and nines come up at every place.
TEST_F(TwoDecimalsWriters, RoundAndLayOutRandomDigitsAsTheModel) {
    std::mt19937_64 random(20261219);
    std::uniform_int_distribution<std::uint64_t> anyY(SmallestY, LargestY);
    for (const int n : EdgePointPositions()) {
        const std::size_t kept = KeptLength(n);
        for (int i = 0; i < 2000 && !HasFailure(); ++i) {
            std::uint64_t y = anyY(random);
            if (i % 2 == 1 && kept > 0 && kept < two_decimals::SignificantDigits) {
                const std::string keptDigits = std::to_string(y).substr(0, kept);
                const Shape dropped = DroppedShapes[random() % std::size(DroppedShapes)];
                y = std::stoull(keptDigits + dropped(two_decimals::SignificantDigits - kept));
            }
            ExpectWritersAgreeWithTheModel({y, n});
        }
    }
}

// The whole writer at the same edges, through doubles whose exact value is known: sums of
// powers of two, all but 2^60 with at most 18 significant digits, which y then holds
// exactly.
TEST_F(TwoDecimalsWriters, FormatExactDoublesAtTheEdges) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        // ties at the second decimal, rounded away from zero
        {2.375, "2.38"},
        {-2.375, "-2.38"},
        {0.875, "0.88"},
        {562949953421312.125, "562949953421312.13"},   // 2^49 + 1/8: the tie is d18
        {-562949953421312.375, "-562949953421312.38"}, // 2^49 + 3/8
        // carries through nines
        {99.99609375, "100.00"},       // 99 + 255/256
        {0.99609375, "1.00"},          // 255/256
        {9.998046875, "10.00"},        // 10 - 1/512
        {-999.9951171875, "-1000.00"}, // -(1000 - 5/1024)
        // negative values below half a hundredth, and one above
        {-0.0048828125, "0.00"},     // -5/1024
        {-0.00390625, "0.00"},       // -1/256
        {-0.0050048828125, "-0.01"}, // -41/8192
        // two decimals kept whole (p = 18), 18 digits before the point (the general route),
        // and the scientific layout
        {1125899906842624.25, "1125899906842624.25"},      // 2^50 + 1/4
        {576460752303423488.0, "576460752303423488.00"},   // 2^59
        {-144115188075855872.0, "-144115188075855872.00"}, // -2^57
        {1152921504606846976.0, "1.15292150460684698E18"}, // 2^60, y rounded to 18 digits
        {1e21, "1E21"},
    };
    for (const char mark : {'.', ','}) {
        DecimalMarkScope scope(mark);
        for (const Case& c : cases) {
            std::string expected = c.text;
            std::replace(expected.begin(), expected.end(), '.', mark);
            EXPECT_EQ(FormatTwoDecimals(c.value), expected) << std::hexfloat << c.value;
        }
    }
}

} // namespace
} // namespace vantrel::testing
