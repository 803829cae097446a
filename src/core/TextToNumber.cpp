#include "core/TextToNumber.h"

#include "core/DecimalMark.h"
#include "core/Exceptions.h"
#include "core/FloatingPoint.h"
#include "core/MantissaAccumulator.h"
#include "core/PowersOfTen.h"

#include <cstdint>

namespace vantrel {

namespace {

// The exponent stops being read at its first value of 500 or more; any digit left
// over is then a stray character.
constexpr int ExponentStop = 500;

struct Cursor {
    const char* at;
    const char* end;

    bool AtEnd() const { return at == end; }
    bool Next(char c) const { return at != end && *at == c; }
    bool NextIsDigit() const { return at != end && MantissaAccumulator::IsDigit(*at); }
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

int ReadExponentDigits(Cursor& cursor) {
    int exponent = 0;
    while (cursor.NextIsDigit() && exponent < ExponentStop)
        exponent = exponent * 10 + (*cursor.at++ - '0');
    return exponent;
}

enum class ScanResult { Number, NotANumber, BeyondExtended };

// A nonzero whole number below 2^64 scaled by 10^-344 to 10^-4900 is an extended value that
// no step of the scaling takes to zero (it stays above 10^-4932), and below half the
// smallest double subnormal (2^-1075): like the smallest normal extended value, it narrows
// to zero or to the smallest subnormal, as its sign and the caller's rounding direction
// alone decide. Such a value needs no scaling; that one stands in for it.
bool IsFarBelowTheDoubles(const MantissaAccumulator& mantissa, std::int64_t scale) {
    return mantissa.IsWhole() && mantissa.Whole() != 0 && scale <= -344 && scale >= -4900;
}

// Steps 1 to 7 of TextToNumber (TextToNumber.h); every condition of their arithmetic only
// sets its flag.
ScanResult ScanNumber(const std::string& text, char decimalMark, Extended& value) {
    Cursor cursor{text.data(), text.data() + text.size()};
    cursor.SkipBlanks();
    const bool negative = cursor.TakeSign();

    MantissaAccumulator accumulator;
    const char* digitsStart = cursor.at;
    cursor.at = accumulator.ReadDigits(cursor.at, cursor.end);
    bool mantissaSeen = cursor.at != digitsStart;
    std::int64_t fractionDigits = 0;
    if (cursor.Next(decimalMark)) {
        ++cursor.at;
        mantissaSeen = true; // a mark alone reads as zero
        const char* fractionStart = cursor.at;
        cursor.at = accumulator.ReadDigits(cursor.at, cursor.end);
        fractionDigits = cursor.at - fractionStart;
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
    std::int64_t scale = exponent - fractionDigits;
    if (IsFarBelowTheDoubles(accumulator, scale)) {
        value = Extended(negative, 1, Extended::IntegerBit);
        return ScanResult::Number;
    }
    // Step 7: a power at or below -5120 scales to zero all the same.
    if (scale < -5120)
        scale = -5120;
    value = ScaleByPowerOfTen(mantissa, static_cast<std::int32_t>(scale));
    if (negative)
        value = value.Negated();
    return ScanResult::Number;
}

// Step 9: rounds to double in the direction of the caller's control word; raises overflow
// when that word makes it an error. No flag stays set either way.
double NarrowToDouble(Extended value) {
    const auto rounding = static_cast<Rounding>((ControlWord() >> 10) & 3);
    const double narrowed = Narrow(value, rounding);
    RaiseFloatingPointErrors();
    ClearStatusFlags();
    return narrowed;
}

} // namespace

double TextToNumber(const std::string& text) {
    return TextToNumber(text, DecimalMark);
}

double TextToNumber(const std::string& text, char decimalMark) {
    const std::uint16_t callerWord = ControlWord();
    ClearStatusFlags();
    SetControlWord(ScanControlWord);

    Extended value;
    const ScanResult scan = ScanNumber(text, decimalMark, value);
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
