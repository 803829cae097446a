#include "X87Environment.h"
#include "X87Implementation.h"
#include "X87Instructions.h"
#include "core/DecimalMark.h"
#include "core/Exceptions.h"

#include <cstdint>
#include <limits>

namespace vantrel::x87reference {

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
            extended_ = static_cast<long double>(whole_);
            inExtended_ = true;
        }
        extended_ = extended_ * 10.0L;
        extended_ = extended_ + static_cast<long double>(value);
    }

    long double Value() const { return inExtended_ ? extended_ : static_cast<long double>(whole_); }

private:
    static constexpr std::uint64_t WholeLimit =
        (std::numeric_limits<std::uint64_t>::max() - 9) / 10;
    std::uint64_t whole_ = 0;
    bool inExtended_ = false;
    long double extended_ = 0.0L;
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
    long double value;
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
        return {false, 0.0L};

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
        return {false, 0.0L};

    // Anything at or below -5120 scales to zero, so clamping there changes nothing.
    std::int64_t scale = exponent - fractionDigits;
    if (scale < -5120)
        scale = -5120;
    long double value = ScaleByPowerOfTen(accumulator.Value(), static_cast<std::int32_t>(scale));
    if (negative)
        value = -value;
    return {true, value};
}

// Rounds to double under the caller's control word; raises overflow when that word
// makes it an error. No flag stays set either way.
double NarrowToDouble(long double value) {
    x87::Settle(value);
    double narrowed = static_cast<double>(value);
    x87::Settle(narrowed);
    const std::uint16_t status = x87::StoreStatusWord();
    RaiseFloatingPointErrors(status);
    if (status & x87::AnyFlag)
        x87::ClearExceptions();
    return narrowed;
}

} // namespace

double TextToNumber(const std::string& text) {
    const SavedControlWord caller = SaveControlWord();
    x87::ClearExceptionsIfAny();
    SetControlWord(ScanControlWord);

    Scan scan = ScanNumber(text, DecimalMark);
    x87::Settle(scan.value);
    // A value beyond the extended range shows as overflow somewhere in the accumulation
    // or the scaling; invalid operation cannot arise there, but would mean no number too.
    const bool beyondExtended =
        (x87::StoreStatusWord() & (x87::Overflow | x87::InvalidOperation)) != 0;
    RestoreControlWord(caller);

    if (!scan.isNumber || beyondExtended) {
        x87::ClearExceptionsIfAny();
        throw EConvertError(text);
    }
    // The scan's own flags (an inexact scaling, say) are cleared with the narrowing's:
    // neither overflow nor invalid operation is among them here.
    return NarrowToDouble(scan.value);
}

} // namespace vantrel::x87reference
