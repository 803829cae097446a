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
    return c >= '0' && c <= '9';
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
// integer while they fit and carried on in extended after; the result is the same.
class Accumulator {
public:
    void Append(char digit) {
        const auto value = static_cast<unsigned>(digit - '0');
        if (!inExtended_) {
            if (whole_ <= WholeLimit) {
                whole_ = whole_ * 10 + value;
                return;
            }
            extended_ = ExtendedFromInteger(whole_);
            inExtended_ = true;
        }
        extended_ = extended_ * Ten;
        extended_ = extended_ + ExtendedFromInteger(value);
    }

    bool IsWhole() const { return !inExtended_; }
    std::uint64_t Whole() const { return whole_; }
    Extended Value() const { return inExtended_ ? extended_ : ExtendedFromInteger(whole_); }

private:
    static constexpr std::uint64_t WholeLimit =
        (std::numeric_limits<std::uint64_t>::max() - 9) / 10;
    static constexpr Extended Ten{false, Extended::Bias + 3, 0xA000000000000000};
    std::uint64_t whole_ = 0;
    bool inExtended_ = false;
    Extended extended_;
};

// Returns how many digits were read.
std::int64_t ReadDigits(Cursor& cursor, Accumulator& accumulator) {
    const char* start = cursor.at;
    while (cursor.NextIsDigit())
        accumulator.Append(*cursor.at++);
    return cursor.at - start;
}

int ReadExponentDigits(Cursor& cursor) {
    int exponent = 0;
    while (cursor.NextIsDigit() && exponent < ExponentStop)
        exponent = exponent * 10 + (*cursor.at++ - '0');
    return exponent;
}

struct Scan {
    bool isNumber;
    Extended value;
};

// The scan proper, under the scan control word: every condition only sets its flag.
Scan ScanNumber(const std::string& text, char decimalMark) {
    Cursor cursor{text.data(), text.data() + text.size()};
    cursor.SkipBlanks();
    const bool negative = cursor.TakeSign();

    Accumulator accumulator;
    bool mantissaSeen = ReadDigits(cursor, accumulator) > 0;
    std::int64_t fractionDigits = 0;
    if (cursor.Next(decimalMark)) {
        ++cursor.at;
        mantissaSeen = true; // a mark alone reads as zero
        fractionDigits = ReadDigits(cursor, accumulator);
    }
    if (!mantissaSeen)
        return {false, Extended()};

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
        return {false, Extended()};

    // Anything at or below -5120 scales to zero, so clamping there changes nothing.
    std::int64_t scale = exponent - fractionDigits;
    if (scale < -5120)
        scale = -5120;
    Extended value = ScaleByPowerOfTen(accumulator.Value(), static_cast<std::int32_t>(scale));
    if (negative)
        value = value.Negated();
    return {true, value};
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

    const Scan scan = ScanNumber(text, DecimalMark);
    // A value beyond the extended range shows as overflow somewhere in the accumulation
    // or the scaling; invalid operation cannot arise there, but would mean no number too.
    const bool beyondExtended = (StatusFlags() & (flags::Overflow | flags::InvalidOperation)) != 0;
    SetControlWord(callerWord);
    // The scan's other flags (an inexact scaling, say) are of no further use.
    ClearStatusFlags();

    if (!scan.isNumber || beyondExtended)
        throw EConvertError(text);
    return NarrowToDouble(scan.value);
}

} // namespace vantrel
