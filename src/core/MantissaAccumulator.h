#pragma once

#include "core/arithmetic/Extended.h"
#include "core/arithmetic/RoundingPrimitives.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace vantrel {

// The mantissa's digits as one whole number (steps 3 and 4 of TextToNumber, TextToNumber.h):
// times 10, plus the digit, each rounded to extended. Below 2^64 both operations are
// exact, so the digits are gathered in an integer while they fit. Beyond, the accumulator
// is an integer significand S (top bit set) times 2^E with E >= -3, and each step rounds
// as the two extended operations do:
//   S * 10 has 67 or 68 bits and is rounded to 64, to nearest with ties to even, which
//   raises E to E' >= 0; then the digit d is added to S * 2^E': exactly when E' <= 4, and
//   rounded; from E' = 5 on, d <= 9 is below half a unit of S and the sum rounds back to S.
// The exponent is followed without bound: a value that left the extended range (overflow,
// and the text is no number) shows as a biased exponent of 0x7FFF or more at the end, and
// once there it only grows.
class MantissaAccumulator {
public:
    // Takes the digits from `at` on, up to `end` or the first other character, and
    // returns where it stopped.
    const char* ReadDigits(const char* at, const char* end) {
        if (!inExtended_) {
            // Eight digits at a time while the whole number stays far from the limit: they
            // are the eight steps, none of which could have left the integer.
            while (end - at >= 8 && whole_ < EightDigitsLimit) {
                std::uint64_t chunk;
                std::memcpy(&chunk, at, sizeof chunk);
                if (!AreEightDigits(chunk))
                    break;
                whole_ = whole_ * 100000000 + EightDigitsValue(chunk);
                at += 8;
            }
            while (at != end && IsDigit(*at) && whole_ <= WholeLimit)
                whole_ = whole_ * 10 + static_cast<unsigned>(*at++ - '0');
            if (at != end && IsDigit(*at))
                StartExtended();
        }
        if (inExtended_) {
            while (at != end && IsDigit(*at))
                TimesTenPlus(static_cast<unsigned>(*at++ - '0'));
        }
        return at;
    }

    // Whether the digits gathered so far are a whole number below 2^64.
    bool IsWhole() const { return !inExtended_; }
    std::uint64_t Whole() const { return whole_; }

    // The accumulated value; false when it left the extended range.
    bool Value(Extended& value) const {
        if (!inExtended_) {
            value = ExtendedFromInteger(whole_);
            return true;
        }
        const std::int64_t biased = exponent_ + 63 + Extended::Bias;
        if (biased >= Extended::MaxBiasedExponent)
            return false;
        value = Extended(false, static_cast<std::uint16_t>(biased), significand_);
        return true;
    }

    static bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

private:
    static constexpr std::uint64_t WholeLimit =
        (std::numeric_limits<std::uint64_t>::max() - 9) / 10;
    // Below it, eight more digits keep every step of them at or below WholeLimit.
    static constexpr std::uint64_t EightDigitsLimit = 10000000000;

    // Eight characters in a word, the first in the lowest byte (the order of memory on a
    // little-endian processor; elsewhere no word passes).
    static bool AreEightDigits(std::uint64_t chunk) {
        if (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__)
            return false;
        // Each byte is 0x30 to 0x39: its high half is 3, and so is that of the byte plus 6.
        constexpr std::uint64_t High = 0xF0F0F0F0F0F0F0F0, Six = 0x0606060606060606;
        return ((chunk & High) | (((chunk + Six) & High) >> 4)) == 0x3333333333333333;
    }
    // Their value: pairs, then fours, then the eight, each combined with one multiplication.
    static std::uint64_t EightDigitsValue(std::uint64_t chunk) {
        chunk -= 0x3030303030303030;
        chunk = chunk * 10 + (chunk >> 8); // 10 a + b in every other byte
        constexpr std::uint64_t Pairs = 0x000000FF000000FF;
        chunk = ((chunk & Pairs) * (100 + (std::uint64_t{1000000} << 32)) +
                 ((chunk >> 16) & Pairs) * (1 + (std::uint64_t{10000} << 32))) >>
                32;
        return static_cast<std::uint32_t>(chunk);
    }

    void StartExtended() {
        const int shift = LeadingZeros(whole_); // whole_ > WholeLimit: at most 3
        significand_ = whole_ << shift;
        exponent_ = -shift;
        inExtended_ = true;
    }

    void TimesTenPlus(unsigned digit) {
        // S * 10 rounded to 64 bits.
        const Uint128 product = Uint128{significand_} * 10;
        const bool wide = (product >> 67) != 0; // 68 bits: four to drop, else three
        std::uint64_t kept = wide ? static_cast<std::uint64_t>(product >> 4)
                                  : static_cast<std::uint64_t>(product >> 3);
        const unsigned rest = static_cast<unsigned>(product) & (wide ? 15u : 7u);
        const unsigned half = wide ? 8u : 4u;
        exponent_ += wide ? 4 : 3;
        if (RoundsUp(rest, half, false, (kept & 1) != 0) && AddUnitCarries(kept))
            ++exponent_;
        significand_ = kept;
        // Plus the digit, rounded.
        if (digit == 0 || exponent_ >= 5)
            return;
        const Uint128 sum =
            (Uint128{significand_} << static_cast<int>(exponent_)) + digit; // below 2^69
        const int bits = 128 - LeadingZeros(sum);
        int down = bits - 64; // 0 .. 5
        kept = static_cast<std::uint64_t>(sum >> down);
        if (down > 0) {
            const unsigned low = static_cast<unsigned>(sum) & ((1u << down) - 1);
            if (RoundsUp(low, 1u << (down - 1), false, (kept & 1) != 0) && AddUnitCarries(kept))
                ++down;
        }
        significand_ = kept;
        exponent_ = down;
    }

    std::uint64_t whole_ = 0;
    bool inExtended_ = false;
    std::uint64_t significand_ = 0;
    std::int64_t exponent_ = 0;
};

} // namespace vantrel
