// The dew point, bit for bit, against the procedure evaluated independently with MPFR:
// every extended step rounded by MPFR to 64 bits, the roundings to double where the
// procedure puts them, 2^f - 1 and ln 2 * log2 x correctly rounded, and the constants
// rounded from their decimal and exact values. Over a grid of the whole valid range and
// seeded random points. On x86 it also counts where the processor's own f2xm1 and fyl2x
// (the x87 implementation) give another double.

#include "CoreTestSupport.h"
#include "MpfrReference.h"
#include "core/DewPoint.h"

#if defined(__x86_64__) || defined(__i386__)
#include "X87Environment.h"
#include "X87Implementation.h"
#endif

#include <random>

namespace vantrel::testing {
namespace {

class ReferenceDewPoint {
public:
    ReferenceDewPoint() {
        mpfr_set_str(a_, "17.62", 10, MPFR_RNDN);
        mpfr_set_str(b_, "243.12", 10, MPFR_RNDN);
        mpfr_set_str(c_, "6.415", 10, MPFR_RNDN);
        SetExtended(log2e_, ReferenceLog2OfE());
        SetExtended(ln2_, ReferenceLnOf2());
    }

    double operator()(double rh, double t) {
        Mpfr humidity(64), temperature(64), x(64), y(64), es(64), e(64), g(64);
        mpfr_set_d(humidity, rh, MPFR_RNDN);
        mpfr_set_d(temperature, t, MPFR_RNDN);
        // es = exp(a t / (b + t) + c)
        mpfr_mul(x, a_, temperature, MPFR_RNDN);
        mpfr_add(y, b_, temperature, MPFR_RNDN);
        mpfr_div(x, x, y, MPFR_RNDN);
        mpfr_add(x, x, c_, MPFR_RNDN);
        Exp(es, x);
        // e = es / 100 * rh
        mpfr_div_ui(e, es, 100, MPFR_RNDN);
        mpfr_mul(e, e, humidity, MPFR_RNDN);
        // g = ln(e) - c
        SetExtended(g, ReferenceTimesLog2(GetExtended(ln2_), GetExtended(e)));
        mpfr_sub(g, g, c_, MPFR_RNDN);
        // gd = g to double; d = (a - g) to extended, then to double
        const double gd = mpfr_get_d(g, MPFR_RNDN);
        mpfr_sub(x, a_, g, MPFR_RNDN);
        const double d = mpfr_get_d(x, MPFR_RNDN);
        // Td = (gd / d) * b in extended, to double
        mpfr_set_d(x, gd, MPFR_RNDN);
        mpfr_set_d(y, d, MPFR_RNDN);
        mpfr_div(x, x, y, MPFR_RNDN);
        mpfr_mul(x, x, b_, MPFR_RNDN);
        return mpfr_get_d(x, MPFR_RNDN);
    }

private:
    // 2^(x log2 e): t rounded, n its nearest integer, f = t - n, (2^f - 1) + 1, times 2^n.
    void Exp(mpfr_ptr result, mpfr_ptr x) {
        Mpfr t(64), n(64), f(64);
        mpfr_mul(t, x, log2e_, MPFR_RNDN);
        mpfr_rint(n, t, MPFR_RNDN);
        mpfr_sub(f, t, n, MPFR_RNDN);
        SetExtended(result, ReferenceTwoToTheMinusOne(GetExtended(f)));
        mpfr_add_ui(result, result, 1, MPFR_RNDN);
        mpfr_mul_2si(result, result, mpfr_get_si(n, MPFR_RNDN), MPFR_RNDN);
    }

    Mpfr a_{64}, b_{64}, c_{64}, log2e_{64}, ln2_{64};
};

class DewPointReference : public CoreTest {};

TEST_F(DewPointReference, AgreesBitForBitOverTheValidRanges) {
    ReferenceDewPoint reference;
    int compared = 0;
    int differFromX87 = 0;
    const auto check = [&](double rh, double t) {
        const double ours = DewPoint(rh, t);
        const double expected = reference(rh, t);
        ++compared;
#if defined(__x86_64__) || defined(__i386__)
        x87reference::InitFloatingPoint();
        differFromX87 += Bits(x87reference::DewPoint(rh, t)) != Bits(ours);
        InitFloatingPoint();
#endif
        ASSERT_EQ(Bits(ours), Bits(expected))
            << rh << " %, " << t << " C: " << std::hexfloat << ours << ", reference " << expected;
    };
    // Every humidity and temperature in steps of 0.25, ends included.
    for (int rhStep = 0; rhStep <= 320; ++rhStep)
        for (int tStep = 0; tStep <= 200; ++tStep)
            check(20.0 + rhStep * 0.25, tStep * 0.25);
    // Seeded random points, as any text in range reads.
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> humidity(20.0, 100.0), temperature(0.0, 50.0);
    for (int i = 0; i < 40000; ++i)
        check(humidity(random), temperature(random));
    std::cout << "[ dew point ] " << compared << " compared with the reference; " << differFromX87
              << " differ from this processor's x87 result\n";
    RecordProperty("compared", compared);
    RecordProperty("differFromX87", differFromX87);
}

} // namespace
} // namespace vantrel::testing
