#pragma once

// Extended operands of every encoding class, the ones the x87 rejects among them, for the
// tests that run every operation over each: a fixed table of named cases, and seeded
// random 80-bit patterns weighted toward the exponents and integer bits that make the
// classes.

#include "core/arithmetic/Extended.h"
#include "core/arithmetic/ExtendedMath.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace vantrel::testing {

struct NamedEncoding {
    const char* name;
    Extended value;
};

inline const std::vector<NamedEncoding>& EncodingTable() {
    constexpr std::uint64_t I = Extended::IntegerBit;
    static const std::vector<NamedEncoding> table = {
        {"one", {false, 0x3FFF, I}},
        {"-1.5", {true, 0x3FFF, I | I >> 1}},
        {"2.5", {false, 0x4000, I | I >> 2}},
        {"0.25", {false, 0x3FFD, I}},
        {"largest", {false, 0x7FFE, ~std::uint64_t{0}}},
        {"smallest normal", {false, 0x0001, I}},
        {"+0", {false, 0, 0}},
        {"-0", {true, 0, 0}},
        {"subnormal", {false, 0, 0x4000000000000001}},
        {"smallest subnormal", {true, 0, 1}},
        {"+inf", Extended::Infinity(false)},
        {"-inf", Extended::Infinity(true)},
        {"quiet NaN", {false, 0x7FFF, 0xC000000000000123}},
        {"signalling NaN", {true, 0x7FFF, 0x8000000000000456}},
        {"indefinite", Extended::Indefinite()},
        {"pseudo-denormal 2^-16382", {false, 0, I}},
        {"pseudo-denormal largest", {true, 0, ~std::uint64_t{0}}},
        {"unnormal 0.5", {false, 0x3FFF, I >> 1}},
        {"unnormal tiny", {true, 0x0001, 1}},
        {"unnormal large", {false, 0x7FFE, 0x7FFFFFFFFFFFFFFF}},
        {"pseudo-zero 1", {false, 0x3FFF, 0}},
        {"pseudo-zero small", {true, 0x3E80, 0}},
        {"pseudo-zero bottom", {false, 0x0001, 0}},
        {"pseudo-infinity", {false, 0x7FFF, 0}},
        {"-pseudo-infinity", {true, 0x7FFF, 0}},
        {"pseudo-NaN quiet", {false, 0x7FFF, 0x4000000000000001}},
        {"pseudo-NaN signalling", {true, 0x7FFF, 0x0000000000000001}},
    };
    return table;
}

// Any 80-bit pattern, most of them in or next to the classes the table names.
class RawEncodings {
public:
    explicit RawEncodings(std::uint64_t seed) : random_(seed) {}

    Extended Next() {
        const std::uint64_t bits = random_();
        const bool negative = (bits & 1) != 0;
        std::uint16_t exponent;
        switch ((bits >> 1) % 8) {
        case 0:
            exponent = 0;
            break;
        case 1:
            exponent = Extended::MaxBiasedExponent;
            break;
        case 2:
            exponent = static_cast<std::uint16_t>(1 + (bits >> 8) % 70);
            break;
        case 3:
            exponent = static_cast<std::uint16_t>(Extended::Bias - 70 + (bits >> 8) % 140);
            break;
        default:
            exponent = static_cast<std::uint16_t>(bits >> 16);
            break;
        }
        std::uint64_t significand = random_();
        switch ((bits >> 4) % 4) {
        case 0:
            significand &= ~Extended::IntegerBit;
            break;
        case 1:
            significand >>= (bits >> 40) % 64;
            break;
        default:
            break;
        }
        if ((bits >> 50) % 16 == 0)
            significand = 0;
        return Extended(negative, exponent, significand);
    }

private:
    std::mt19937_64 random_;
};

// The value of a pseudo-denormal in the normal encoding: the same sign and significand
// with exponent 1.
inline Extended CanonicalOf(Extended pseudoDenormal) {
    return Extended(pseudoDenormal.IsNegative(), 1, pseudoDenormal.Significand());
}

inline bool IsPseudoDenormal(Extended x) {
    return x.BiasedExponent() == 0 && (x.Significand() & Extended::IntegerBit) != 0;
}

// Any value in the encoding of its value: a pseudo-denormal as the normal one.
inline Extended ValueEncoding(Extended x) {
    return IsPseudoDenormal(x) ? CanonicalOf(x) : x;
}

// Every operation that takes extended operands and gives an extended result, the
// scaling once for each power of two given; a unary one ignores its second operand.
struct OperationOnEncodings {
    std::string name;
    bool binary;
    std::function<Extended(Extended, Extended)> run;
};

inline std::vector<OperationOnEncodings>
OperationsOnEncodings(std::initializer_list<std::int32_t> scales) {
    std::vector<OperationOnEncodings> operations = {
        {"+", true, [](Extended a, Extended b) { return a + b; }},
        {"-", true, [](Extended a, Extended b) { return a - b; }},
        {"*", true, [](Extended a, Extended b) { return a * b; }},
        {"/", true, [](Extended a, Extended b) { return a / b; }},
        {"/ divisor", true, [](Extended a, Extended b) { return a / Divisor(b); }},
        {"round", false, [](Extended a, Extended) { return RoundToInteger(a); }},
        {"2^f - 1", false, [](Extended a, Extended) { return TwoToTheMinusOne(a); }},
        {"ln 2 log2", false, [](Extended a, Extended) { return LnOf2TimesLog2(a); }},
        {"exp", false, [](Extended a, Extended) { return ExpExtended(a); }},
    };
    for (const std::int32_t n : scales) {
        const auto scale = [n](Extended a, Extended) { return ScaleByPowerOfTwo(a, n); };
        operations.push_back({"scale " + std::to_string(n), false, scale});
    }
    return operations;
}

} // namespace vantrel::testing
