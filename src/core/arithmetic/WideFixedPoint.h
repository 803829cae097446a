#pragma once

// Unsigned integers of four 64-bit words, the least significant first, read as fixed-point
// numbers whose scale each caller keeps, as in FixedPoint.h: the second, wider
// approximation of the exponential's and the logarithm's primitives (WideApproximations.h)
// is built of them. Every product is truncated, so it is off by less than one unit of its
// own result; sums and differences are exact, and a difference is formed modulo 2^256, so
// that two's complement holds a signed value below 2^255 in magnitude.

#include "core/arithmetic/Uint128.h"

#include <cstdint>

namespace vantrel {

struct Wide {
    std::uint64_t words[4];
};

inline constexpr int WideWords = 4;

inline Wide WideFromUint128(Uint128 value) {
    return Wide{{static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64), 0, 0}};
}

inline Wide operator+(const Wide& a, const Wide& b) {
    Wide sum{};
    std::uint64_t carry = 0;
    for (int i = 0; i < WideWords; ++i) {
        const Uint128 word = Uint128{a.words[i]} + b.words[i] + carry;
        sum.words[i] = static_cast<std::uint64_t>(word);
        carry = static_cast<std::uint64_t>(word >> 64);
    }
    return sum;
}

inline Wide operator-(const Wide& a, const Wide& b) {
    Wide difference{};
    std::uint64_t borrow = 0;
    for (int i = 0; i < WideWords; ++i) {
        const std::uint64_t word = a.words[i] - b.words[i] - borrow;
        borrow = (a.words[i] < b.words[i] || (a.words[i] == b.words[i] && borrow)) ? 1 : 0;
        difference.words[i] = word;
    }
    return difference;
}

// Two's complement: negative when the top bit is set.
inline bool IsNegative(const Wide& value) {
    return (value.words[WideWords - 1] >> 63) != 0;
}

inline Wide Negated(const Wide& value) {
    return Wide{} - value;
}

inline Wide Magnitude(const Wide& value) {
    return IsNegative(value) ? Negated(value) : value;
}

// floor(value / 2^n) for 0 <= n < 256, or value * 2^n for -256 < n < 0 (bits shifted out
// at the top are lost).
inline Wide Shifted(const Wide& value, int n) {
    Wide result{};
    const bool left = n < 0;
    const int bits = left ? -n : n;
    const int whole = bits / 64, part = bits % 64;
    for (int i = 0; i < WideWords; ++i) {
        const int from = left ? i - whole : i + whole;
        if (from < 0 || from >= WideWords)
            continue;
        std::uint64_t word;
        if (left) {
            word = value.words[from] << part;
            if (part != 0 && from - 1 >= 0)
                word |= value.words[from - 1] >> (64 - part);
        } else {
            word = value.words[from] >> part;
            if (part != 0 && from + 1 < WideWords)
                word |= value.words[from + 1] << (64 - part);
        }
        result.words[i] = word;
    }
    return result;
}

// The full product of a wide number and a word: five words, the least significant first.
struct WideTimesWord {
    std::uint64_t words[WideWords + 1];
};

inline WideTimesWord MultiplyByWord(const Wide& a, std::uint64_t b) {
    WideTimesWord product{};
    std::uint64_t carry = 0;
    for (int i = 0; i < WideWords; ++i) {
        const Uint128 word = Uint128{a.words[i]} * b + carry;
        product.words[i] = static_cast<std::uint64_t>(word);
        carry = static_cast<std::uint64_t>(word >> 64);
    }
    product.words[WideWords] = carry;
    return product;
}

// floor(a * b / 2^shift) for 192 <= shift < 320; the caller knows that it fits in four
// words.
inline Wide MultiplyShifted(const Wide& a, const Wide& b, int shift) {
    std::uint64_t product[2 * WideWords] = {};
    for (int i = 0; i < WideWords; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < WideWords; ++j) {
            const Uint128 word = Uint128{a.words[i]} * b.words[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint64_t>(word);
            carry = static_cast<std::uint64_t>(word >> 64);
        }
        product[i + WideWords] = carry;
    }
    const int whole = shift / 64, part = shift % 64;
    Wide result{};
    for (int i = 0; i < WideWords; ++i) {
        const int from = i + whole;
        std::uint64_t word = from < 2 * WideWords ? product[from] >> part : 0;
        if (part != 0 && from + 1 < 2 * WideWords)
            word |= product[from + 1] << (64 - part);
        result.words[i] = word;
    }
    return result;
}

} // namespace vantrel
