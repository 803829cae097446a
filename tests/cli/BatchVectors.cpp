// Writes the input of a --batch run and, computed by the core directly, the output the
// window would show for each line: every reading of the core's grid of test vectors (RH
// and T in steps of 1/4), and seeded random readings with two decimals and with
// seventeen digits. csv_vectors.sh makes tables of --csv from the same readings.
//   batch_vectors <input file> <expected output file>

#include "core/DewPoint.h"
#include "core/FloatingPoint.h"
#include "core/FormatTwoDecimals.h"
#include "core/TextToNumber.h"

#include <cstdio>
#include <random>
#include <string>

namespace {

std::string Text(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct Files {
    std::FILE* input;
    std::FILE* expected;
};

void Reading(const Files& files, const std::string& rh, const std::string& t) {
    vantrel::InitFloatingPoint();
    const double dewPoint = vantrel::DewPoint(vantrel::TextToNumber(rh), vantrel::TextToNumber(t));
    std::fprintf(files.input, "%s %s\n", rh.c_str(), t.c_str());
    std::fprintf(files.expected, "%s\n", vantrel::FormatTwoDecimals(dewPoint).c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: batch_vectors <input file> <expected output file>\n");
        return 2;
    }
    const Files files{std::fopen(argv[1], "w"), std::fopen(argv[2], "w")};
    if (files.input == nullptr || files.expected == nullptr) {
        std::perror("batch_vectors");
        return 2;
    }
    for (int rh = 80; rh <= 400; ++rh)
        for (int t = 0; t <= 200; t += 5)
            Reading(files, Text("%.2f", rh / 4.0), Text("%.2f", t / 4.0));
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> rhHundredths(2000, 10000), tHundredths(0, 5000);
    std::uniform_real_distribution<double> rhValue(20.0, 100.0), tValue(0.0, 50.0);
    for (int i = 0; i < 100000; ++i) {
        Reading(files, Text("%.2f", rhHundredths(random) / 100.0),
                Text("%.2f", tHundredths(random) / 100.0));
        Reading(files, Text("%.17g", rhValue(random)), Text("%.17g", tValue(random)));
    }
    return std::fclose(files.input) == 0 && std::fclose(files.expected) == 0 ? 0 : 1;
}
