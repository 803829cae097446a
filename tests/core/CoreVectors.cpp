// Prints what the core makes of a fixed, seeded set of vectors, one line each, as hex
// bits and texts: field texts read by TextToNumber (the double's bits or the error kind),
// doubles written by FormatTwoDecimals, and dew points. The same program built for two
// processors must print the same lines; setup.sh compares x86-64 with arm64 (under qemu).
//
//   core_vectors > vectors.txt
//
// Everything here is integer arithmetic on purpose: no library function whose last bit
// could differ between processors decides a vector.

#include "core/DecimalMark.h"
#include "core/DewPoint.h"
#include "core/Exceptions.h"
#include "core/FloatingPoint.h"
#include "core/FormatTwoDecimals.h"
#include "core/TextToNumber.h"
#include "core/arithmetic/DoubleBits.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

using namespace vantrel;

std::uint64_t Bits(double value) {
    return DoubleBits::Of(value).Bits();
}

double FromBits(std::uint64_t bits) {
    return DoubleBits(bits).Value();
}

std::string RandomText(std::mt19937_64& random) {
    // Half of them numbers of every length, half anything made of the characters that
    // matter (mostly not numbers).
    static const char numberPieces[] = "01234567899990";
    static const char pieces[] = "0123456789999000.,eE+- ";
    const bool number = random() % 2 == 0;
    std::string text;
    const auto length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i)
        text += number ? numberPieces[random() % (sizeof numberPieces - 1)]
                       : pieces[random() % (sizeof pieces - 1)];
    if (number && random() % 2 == 0)
        text.insert(static_cast<std::size_t>(random() % (text.size() + 1)), 1, DecimalMark);
    if (random() % 4 == 0) { // a long mantissa; one draw per statement, in a fixed order
        text = std::to_string(random());
        text += std::to_string(random());
        text += DecimalMark;
        text += std::to_string(random());
    }
    if (random() % 4 == 0) // an exponent near the ends of the ranges
        text += "e" + std::to_string(static_cast<int>(random() % 10000) - 5000);
    return text;
}

void PrintReading(const std::string& text) {
    InitFloatingPoint();
    try {
        std::printf("read %016" PRIx64 "\n", Bits(TextToNumber(text)));
    } catch (const EConvertError&) {
        std::printf("read convert-error\n");
    } catch (const EOverflow&) {
        std::printf("read overflow\n");
    }
}

} // namespace

int main() {
    std::mt19937_64 random(1215);
    for (int i = 0; i < 30000; ++i) {
        DecimalMark = i % 5 == 0 ? ',' : '.';
        PrintReading(RandomText(random));
    }
    DecimalMark = '.';
    for (int i = 0; i < 30000; ++i) {
        std::uint64_t bits = random();
        if (i % 3 == 0) // the magnitudes the program shows: exponents near 0
            bits = (bits & 0x800FFFFFFFFFFFFF) | ((0x3F0 + random() % 0x40) << 52);
        InitFloatingPoint();
        std::printf("write %s\n", FormatTwoDecimals(FromBits(bits)).c_str());
    }
    // Dew points on a grid of the valid ranges (steps of 1/4) and at random points in them.
    for (int rh = 80; rh <= 400; ++rh)
        for (int t = 0; t <= 200; t += 5) {
            InitFloatingPoint();
            std::printf("dew %016" PRIx64 "\n", Bits(DewPoint(rh / 4.0, t / 4.0)));
        }
    for (int i = 0; i < 10000; ++i) {
        // Multiples of 2^-40, each formed exactly.
        const auto rhUnits =
            static_cast<double>((std::uint64_t{20} << 40) + random() % (std::uint64_t{80} << 40));
        const auto tUnits = static_cast<double>(random() % (std::uint64_t{50} << 40));
        const double rh = rhUnits * 0x1p-40, t = tUnits * 0x1p-40;
        InitFloatingPoint();
        std::printf("dew %016" PRIx64 "\n", Bits(DewPoint(rh, t)));
    }
    return 0;
}
