#pragma once

// The independent reference for the exponential's and the logarithm's primitives and for
// the whole formula: GNU MPFR, each extended rounding done by MPFR at 64 bits, each
// primitive correctly rounded by MPFR itself (2^f - 1) or by its Ziv loop at growing
// precision (ln 2 * log2 x). Nothing here comes from the core but the Extended type that
// carries the bits.

#include "core/arithmetic/Extended.h"

#include <cstdint>
#include <mpfr.h>

namespace vantrel::testing {

class Mpfr {
public:
    explicit Mpfr(mpfr_prec_t precision = 64) { mpfr_init2(value_, precision); }
    ~Mpfr() { mpfr_clear(value_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_ptr get() { return value_; }
    operator mpfr_ptr() { return value_; }

private:
    mpfr_t value_;
};

// A finite extended value, exactly (the MPFR number needs 64 bits or more).
inline void SetExtended(mpfr_ptr target, Extended x) {
    if (x.IsZero()) {
        mpfr_set_zero(target, x.IsNegative() ? -1 : 1);
        return;
    }
    const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
    mpfr_set_uj_2exp(target, x.Significand(), biased - Extended::Bias - 63, MPFR_RNDN);
    if (x.IsNegative())
        mpfr_neg(target, target, MPFR_RNDN);
}

// A 64-bit MPFR number of the normal extended range as an extended value.
inline Extended GetExtended(mpfr_ptr source) {
    if (mpfr_zero_p(source))
        return Extended(mpfr_signbit(source) != 0, 0, 0);
    mpz_t significand;
    mpz_init(significand);
    const mpfr_exp_t exponent = mpfr_get_z_2exp(significand, source);
    const bool negative = mpz_sgn(significand) < 0;
    mpz_abs(significand, significand);
    const std::uint64_t bits = mpz_get_ui(significand);
    mpz_clear(significand);
    const mpfr_exp_t biased = exponent + 63 + Extended::Bias;
    if (biased <= 0) // a subnormal, already rounded to its place by the caller
        return Extended(negative, 0, bits >> (1 - biased));
    return Extended(negative, static_cast<std::uint16_t>(biased), bits);
}

// With the exponent range of the extended format, subnormals included.
inline Extended ReferenceTwoToTheMinusOne(Extended f) {
    Mpfr x(64), result(64);
    SetExtended(x, f);
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    mpfr_set_emin(-16444); // 2^-16445, the smallest subnormal, is 0.5 * 2^-16444
    mpfr_set_emax(16384);
    const int ternary = mpfr_exp2m1(result, x, MPFR_RNDN);
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return GetExtended(result);
}

// lnOf2 * log2(x), rounded once to 64 bits.
inline Extended ReferenceTimesLog2(Extended lnOf2, Extended x) {
    Mpfr argument(64), factor(64), result(64);
    SetExtended(argument, x);
    SetExtended(factor, lnOf2);
    for (mpfr_prec_t precision = 256;; precision *= 2) {
        Mpfr logarithm(precision), product(precision + 64);
        const int inexact = mpfr_log2(logarithm, argument, MPFR_RNDN);
        mpfr_mul(product, logarithm, factor, MPFR_RNDN); // exact
        // An exact logarithm (x a power of two) needs only the one rounding.
        if (inexact == 0 || mpfr_can_round(product, precision - 2, MPFR_RNDN, MPFR_RNDZ, 65)) {
            mpfr_set(result, product, MPFR_RNDN);
            return GetExtended(result);
        }
    }
}

// The extended constants as the x87 loads them: the exact values rounded to 64 bits.
inline Extended ReferenceLnOf2() {
    Mpfr value(64);
    mpfr_const_log2(value, MPFR_RNDN);
    return GetExtended(value);
}
inline Extended ReferenceLog2OfE() {
    Mpfr ln2(512), value(64);
    mpfr_const_log2(ln2, MPFR_RNDN);
    mpfr_ui_div(value, 1, ln2, MPFR_RNDN);
    return GetExtended(value);
}

} // namespace vantrel::testing
