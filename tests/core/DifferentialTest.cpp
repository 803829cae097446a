// The core against the x87 implementation (the same procedures on the processor's own
// unit): every text and value of the other tests' tables, and large seeded random sets of
// texts of every shape and doubles of every kind. The same double bits, the same text,
// the same error kind. x86 only.

#include "CoreComparison.h"
#include "CoreTestSupport.h"
#include "ExtendedOperands.h"
#include "X87Operations.h"
#include "core/PowersOfTen.h"

#include <cmath>
#include <limits>
#include <random>

namespace vantrel::testing {
namespace {

class Differential : public CoreTest {};

// Random field texts: numbers of every length and exponent, with blanks, signs, both
// decimal marks, and garbage spliced in.
class TextMaker {
public:
    // The seed fixes the engine's sequence, and every choice goes through Below rather than a
    // library distribution, so a failing text comes up again on the next run.
    explicit TextMaker(std::uint64_t seed) : random_(seed) {}

    // Builds the text from left to right: blanks, sign, digits with an optional mark, exponent,
    // blanks. At least one digit is written, so only the garbage step can break the shape of a
    // number. Adding or removing a draw changes the later texts of the same seed.
    std::string Next() {
        std::string text;
        Append(text, ' ', Below(4) == 0 ? Below(3) : 0);
        if (Below(3) == 0)
            text += "+-"[Below(2)];
        // 19 and 20 digits lie around the capacity of 64 bits, and 4940 digits without a mark pass
        // the largest extended value, about 1.19e4932, unless they open with enough zeros.
        const int digits = Pick({1, 2, 3, 5, 10, 17, 19, 20, 25, 40, 100, 4940});
        const bool point = Below(2) == 0;
        // pointAt may equal digits. With the digits 123, 0 gives ".123" and 3 gives "123.", whose
        // mark the loop cannot write because it ends at i = 2; the check after it does.
        const int pointAt = static_cast<int>(Below(static_cast<std::uint64_t>(digits) + 1));
        for (int i = 0; i < digits; ++i) {
            if (point && i == pointAt)
                text += Mark();
            text += Digit(i);
        }
        if (point && pointAt == digits)
            text += Mark();
        if (Below(2) == 0) {
            text += "eE"[Below(2)];
            if (Below(2) == 0)
                text += "+-"[Below(2)];
            const int exponent = Pick({0, 1, 9, 20, 300, 308, 309, 324, 330, 400, 499, 500, 4930,
                                       4950, 4999, 5000, static_cast<int>(Below(6000))});
            text += std::to_string(exponent);
        }
        Append(text, ' ', Below(4) == 0 ? Below(3) : 0);
        // The position may also be the end of the text. A mark, a sign or a 0 among the eleven
        // characters can leave the text readable.
        if (Below(8) == 0) // garbage somewhere
            text.insert(Below(text.size() + 1), 1, "x.,e+- \t%$0"[Below(11)]);
        return text;
    }

private:
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    int Pick(std::initializer_list<int> choices) {
        return *(choices.begin() + Below(choices.size()));
    }
    char Mark() { return Below(8) == 0 ? ',' : '.'; }
    char Digit(int position) {
        // Runs of nines and zeros make ties and carries likely.
        const std::uint64_t kind = Below(10);
        if (kind == 0)
            return '9';
        if (kind == 1 && position > 0)
            return '0';
        // Past the first position 9 and 0 each have a chance of 1/10 + 8/10 * 1/10 = 18%, the
        // other digits 8%.
        return static_cast<char>('0' + Below(10));
    }
    static void Append(std::string& text, char c, std::uint64_t count) { text.append(count, c); }
    std::mt19937_64 random_;
};

// Doubles of every kind: random bits, values at and near ties of the third decimal,
// powers of ten give or take a few units in the last place, subnormals, infinities, NaN.
class ValueMaker {
public:
    explicit ValueMaker(std::uint64_t seed) : random_(seed) {}

    double Next() {
        switch (random_() % 6) {
        case 0:
            return FromBits(random_());
        case 1: { // near a tie at the third decimal
            // With 123456 drawn and power 0 this is 123.4565, halfway between two values of three
            // decimals; power 1 gives 1234.565, halfway at two decimals. Most such ties have no
            // exact double, so Moved tries up to three neighbours on either side.
            const double tie = (static_cast<double>(random_() % 2000000) + 0.5) / 1000.0 *
                               std::pow(10.0, static_cast<int>(random_() % 16) - 6);
            return Moved(tie, static_cast<int>(random_() % 7) - 3);
        }
        case 2: { // a power of ten
            // The powers run from -320 to 319: below -307 the result is subnormal, above 308 it is
            // infinity, from which one step down leads to the largest finite double.
            const double power = std::pow(10.0, static_cast<int>(random_() % 640) - 320);
            return Moved(power, static_cast<int>(random_() % 9) - 4);
        }
        case 3: // subnormal
            // A shift of at least 12 clears the sign and the exponent field; the largest, 63,
            // leaves zero or the smallest subnormal.
            return FromBits(random_() >> (12 + random_() % 52));
        case 4: {
            const double special[] = {std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      0.0,
                                      1e18,
                                      999999999999999999.0,
                                      1e17,
                                      0.005,
                                      0.015};
            return special[random_() % 8] * ((random_() & 1) ? -1 : 1);
        }
        default: // the magnitudes the program shows
            // The upper 53 bits fit a double exactly and become a fraction in [0, 1); scaled by
            // 10^-3 to 10^4 it stays below 10000.
            return std::ldexp(static_cast<double>(random_() >> 11), -53) *
                   std::pow(10.0, static_cast<int>(random_() % 8) - 3);
        }
    }

private:
    static double FromBits(std::uint64_t bits) {
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    static double Moved(double value, int units) {
        for (; units > 0; --units)
            value = std::nextafter(value, HUGE_VAL);
        for (; units < 0; ++units)
            value = std::nextafter(value, -HUGE_VAL);
        return value;
    }
    std::mt19937_64 random_;
};

// A failed ASSERT leaves this function only, so the callers go on with their next text.
void ExpectSameReading(const std::string& text) {
    const Outcome core = CoreReads(text), x87 = X87Reads(text);
    ASSERT_TRUE(core == x87) << '"' << text << "\": core " << core.kind << " " << std::hex
                             << core.bits << ", x87 " << x87.kind << " " << x87.bits;
}

TEST_F(Differential, ReadsEveryTextAsTheX87ImplementationDoes) {
    for (const char* text : {"65",
                             "   65   ",
                             "+65",
                             ".",
                             "-.",
                             "20.0000000000000000001",
                             "1e-400",
                             "1e4999",
                             "1e400",
                             "-2e308",
                             "1e5000",
                             "1e0005000",
                             "",
                             "+-5",
                             "1,5",
                             "1e126",
                             "2.470328229206232720882538e-324",
                             "1.00000000000000011102230246251565404236316680908203125",
                             "4.9406564584124654e-324",
                             "1.7976931348623157e308",
                             "1.7976931348623158e308",
                             "1.18973149535723176502e4932",
                             "1.18973149535723176503e4932",
                             "3.64519953188247460253e-4951"})
        ExpectSameReading(text);
    // Long texts: 10^-5201 lies below the smallest extended value; the second is plain 1e-219,
    // although its 4900 decimals and its exponent add up to 5119 places; the third is 10^4933,
    // just above the extended range.
    ExpectSameReading("0." + std::string(5200, '0') + "1");
    ExpectSameReading("1." + std::string(4900, '0') + "e-219");
    ExpectSameReading("1" + std::string(4933, '0'));
    TextMaker texts(1215);
    for (int i = 0; i < 200000; ++i) {
        DecimalMarkScope mark(i % 5 == 0 ? ',' : '.');
        ExpectSameReading(texts.Next());
    }
}

TEST_F(Differential, WritesEveryValueAsTheX87ImplementationDoes) {
    ValueMaker values(20261215);
    for (int i = 0; i < 300000; ++i) {
        const double value = values.Next();
        DecimalMarkScope mark(i % 7 == 0 ? ',' : '.');
        ASSERT_EQ(CoreWrites(value), X87Writes(value)) << std::hexfloat << value;
    }
}

TEST_F(Differential, ScalesByPowersOfTenAsTheX87ImplementationDoes) {
    ExtendedOperands operands(5119);
    for (int i = 0; i < 200000; ++i) {
        const Extended x = operands.Any();
        // n runs from -5125 to 5124, past both ends of the extended range, so that overflow and
        // underflow are covered too.
        const auto n = static_cast<std::int32_t>(operands.Below(10250)) - 5125;
        x87reference::InitFloatingPoint();
        const Extended expected = x87reference::FromLongDouble(
            x87reference::ScaleByPowerOfTen(x87reference::ToLongDouble(x), n));
        // Both sides are initialised anew in each round, so nothing left by one calculation can
        // influence the next.
        InitFloatingPoint();
        ASSERT_TRUE(SameBits(ScaleByPowerOfTen(x, n), expected)) << i << " n " << n;
    }
}

} // namespace
} // namespace vantrel::testing
