#pragma once

#include "Extended.h"

#include <cstdint>
#include <limits>

namespace vantrel {

// The mantissa's digits as one whole number (steps 3 and 4 of TextToNumber): times 10,
// plus the digit, each rounded to extended. Below 2^64 both operations are exact, so the digits are
// gathered in an integer while they fit. Beyond, the accumulator is an integer significand S (top
// bit set) times 2^E with E >= -3, and each step rounds as the two extended operations do:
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

    void StartExtended() {
        const int shift = __builtin_clzll(whole_); // whole_ > WholeLimit: at most 3
        significand_ = whole_ << shift;
        exponent_ = -shift;
        inExtended_ = true;
    }

    void TimesTenPlus(unsigned digit) {
        // S * 10 rounded to 64 bits.
        const Uint128 product = Uint128{significand_} * 10;
        const int dropped = (product >> 67) != 0 ? 4 : 3;
        std::uint64_t kept = static_cast<std::uint64_t>(product >> dropped);
        const unsigned rest = static_cast<unsigned>(product) & ((1u << dropped) - 1);
        const unsigned half = 1u << (dropped - 1);
        exponent_ += dropped;
        if (rest > half || (rest == half && (kept & 1) != 0)) {
            if (++kept == 0) {
                kept = Extended::IntegerBit;
                ++exponent_;
            }
        }
        significand_ = kept;
        // Plus the digit, rounded.
        if (digit == 0 || exponent_ >= 5)
            return;
        const Uint128 sum = (Uint128{significand_} << exponent_) + digit; // below 2^69
        const int bits = 128 - LeadingZeros(sum);
        int down = bits - 64; // 0 .. 5
        kept = static_cast<std::uint64_t>(sum >> down);
        if (down > 0) {
            const unsigned low = static_cast<unsigned>(sum) & ((1u << down) - 1);
            const unsigned middle = 1u << (down - 1);
            if (low > middle || (low == middle && (kept & 1) != 0)) {
                if (++kept == 0) {
                    kept = Extended::IntegerBit;
                    ++down;
                }
            }
        }
        significand_ = kept;
        exponent_ = down;
    }

    static int LeadingZeros(Uint128 value) {
        const auto high = static_cast<std::uint64_t>(value >> 64);
        return high != 0 ? __builtin_clzll(high)
                         : 64 + __builtin_clzll(static_cast<std::uint64_t>(value));
    }

    std::uint64_t whole_ = 0;
    bool inExtended_ = false;
    std::uint64_t significand_ = 0;
    std::int64_t exponent_ = 0;
};

} // namespace vantrel
