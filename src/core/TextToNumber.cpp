#include "TextToNumber.h"

#include "DecimalMark.h"
#include "Exceptions.h"
#include "FloatingPoint.h"
#include "PowersOfTen.h"

#include <cstdint>
#include <limits>

namespace vantrel {

namespace {

// The exponent stops being read at its first value of 500 or more; any digit left
// over is then a stray character.
constexpr int ExponentStop = 500;

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

struct Cursor {
    const char* at;
    const char* end;

    bool AtEnd() const { return at == end; }
    bool Next(char c) const { return at != end && *at == c; }
    bool NextIsDigit() const { return at != end && IsDigit(*at); }
    void SkipBlanks() {
        while (Next(' '))
            ++at;
    }
    // Steps over one "+" or "-"; true when it was "-".
    bool TakeSign() {
        if (Next('+') || Next('-'))
            return *at++ == '-';
        return false;
    }
};

// The mantissa's digits as one whole number: times 10, plus the digit, each rounded to
// extended. Below 2^64 both operations are exact, so the digits are gathered in an
// integer while they fit. Beyond, the accumulator is an integer significand S (top bit
// set) times 2^E with E >= -3, and each step rounds as the two extended operations do:
//   S * 10 has 67 or 68 bits and is rounded to 64, to nearest with ties to even, which
//   raises E to E' >= 0; then the digit d is added to S * 2^E': exactly when E' <= 4, and
//   rounded; from E' = 5 on, d < 9 is below half a unit of S and the sum rounds back to S.
// The exponent is followed without bound: a value that left the extended range (overflow,
// and the text is no number) shows as a biased exponent of 0x7FFF or more at the end, and
// once there it only grows.
class Accumulator {
public:
    // Step 3 and 4's digits from the cursor on; returns how many were read.
    std::int64_t ReadDigits(Cursor& cursor) {
        const char* start = cursor.at;
        const char* at = cursor.at;
        if (!inExtended_) {
            while (at != cursor.end && IsDigit(*at) && whole_ <= WholeLimit)
                whole_ = whole_ * 10 + static_cast<unsigned>(*at++ - '0');
            if (at != cursor.end && IsDigit(*at))
                StartExtended();
        }
        if (inExtended_) {
            while (at != cursor.end && IsDigit(*at))
                TimesTenPlus(static_cast<unsigned>(*at++ - '0'));
        }
        cursor.at = at;
        return at - start;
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

int ReadExponentDigits(Cursor& cursor) {
    int exponent = 0;
    while (cursor.NextIsDigit() && exponent < ExponentStop)
        exponent = exponent * 10 + (*cursor.at++ - '0');
    return exponent;
}

enum class ScanResult { Number, NotANumber, BeyondExtended };

// The scan proper (steps 1 to 10); every condition of its arithmetic only sets its flag.
ScanResult ScanNumber(const std::string& text, char decimalMark, Extended& value) {
    Cursor cursor{text.data(), text.data() + text.size()};
    cursor.SkipBlanks();
    const bool negative = cursor.TakeSign();

    Accumulator accumulator;
    bool mantissaSeen = accumulator.ReadDigits(cursor) > 0;
    std::int64_t fractionDigits = 0;
    if (cursor.Next(decimalMark)) {
        ++cursor.at;
        mantissaSeen = true; // a mark alone reads as zero
        fractionDigits = accumulator.ReadDigits(cursor);
    }
    if (!mantissaSeen)
        return ScanResult::NotANumber;

    std::int64_t exponent = 0;
    if (cursor.Next('E') || cursor.Next('e')) {
        ++cursor.at;
        const bool exponentNegative = cursor.TakeSign();
        exponent = ReadExponentDigits(cursor);
        if (exponentNegative)
            exponent = -exponent;
    }
    cursor.SkipBlanks();
    if (!cursor.AtEnd())
        return ScanResult::NotANumber;

    Extended mantissa;
    if (!accumulator.Value(mantissa))
        return ScanResult::BeyondExtended;
    // Anything at or below -5120 scales to zero, so clamping there changes nothing.
    std::int64_t scale = exponent - fractionDigits;
    if (scale < -5120)
        scale = -5120;
    value = ScaleByPowerOfTen(mantissa, static_cast<std::int32_t>(scale));
    if (negative)
        value = value.Negated();
    return ScanResult::Number;
}

// Rounds to double in the direction of the caller's control word; raises overflow when
// that word makes it an error. No flag stays set either way.
double NarrowToDouble(Extended value) {
    const auto rounding = static_cast<Rounding>((ControlWord() >> 10) & 3);
    const double narrowed = Narrow(value, rounding);
    RaiseFloatingPointErrors();
    ClearStatusFlags();
    return narrowed;
}

} // namespace

double TextToNumber(const std::string& text) {
    const std::uint16_t callerWord = ControlWord();
    ClearStatusFlags();
    SetControlWord(ScanControlWord);

    Extended value;
    const ScanResult scan = ScanNumber(text, DecimalMark, value);
    // A value beyond the extended range shows as overflow somewhere in the accumulation
    // or the scaling; invalid operation cannot arise there, but would mean no number too.
    const bool beyondExtended = scan == ScanResult::BeyondExtended ||
                                (StatusFlags() & (flags::Overflow | flags::InvalidOperation)) != 0;
    SetControlWord(callerWord);
    // The scan's other flags (an inexact scaling, say) are of no further use.
    ClearStatusFlags();

    if (scan == ScanResult::NotANumber || beyondExtended)
        throw EConvertError(text);
    return NarrowToDouble(value);
}

} // namespace vantrel
