#include "X87Environment.h"
#include "X87Implementation.h"
#include "X87Instructions.h"
#include "core/DecimalMark.h"
#include "core/Exceptions.h"

#include <algorithm>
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

// Steps 1 to 6 of TextToNumber (core/TextToNumber.h) as a machine that takes the text one
// character at a time, gathering the mantissa as its digits come; each place says what
// the characters so far were. The core reads the same text part by part instead.
enum class Place {
    LeadingBlanks, // blanks alone so far
    AfterSign,
    WholeDigits,  // digits before the mark
    AfterMark,    // the mark, and any digits after it
    ExponentMark, // "E" or "e"
    ExponentSign,
    ExponentDigits,
    TrailingBlanks,
    NoNumber, // a character that no number has there
};

class NumberScan {
public:
    explicit NumberScan(char decimalMark) : decimalMark_(decimalMark) {}

    void Take(char c) {
        switch (place_) {
        case Place::LeadingBlanks:
            if (c == ' ')
                return;
            if (c == '+' || c == '-') {
                negative_ = c == '-';
                place_ = Place::AfterSign;
                return;
            }
            return TakeInWholePart(c);
        case Place::AfterSign:
        case Place::WholeDigits:
            return TakeInWholePart(c);
        case Place::AfterMark:
            if (IsDigit(c)) {
                mantissa_.Append(c);
                ++fractionDigits_;
                return;
            }
            return TakeAfterMantissa(c);
        case Place::ExponentMark:
            if (c == '+' || c == '-') {
                exponentNegative_ = c == '-';
                place_ = Place::ExponentSign;
                return;
            }
            return TakeInExponent(c);
        case Place::ExponentSign:
        case Place::ExponentDigits:
            return TakeInExponent(c);
        case Place::TrailingBlanks:
            if (c != ' ')
                place_ = Place::NoNumber;
            return;
        case Place::NoNumber:
            return;
        }
    }

    // A number ends anywhere after its mantissa (digits, or a mark alone) but at a stray
    // character.
    bool IsNumber() const {
        return place_ != Place::LeadingBlanks && place_ != Place::AfterSign &&
               place_ != Place::NoNumber;
    }

    // Step 7; under the scan control word, every condition only sets its flag.
    long double Value() const {
        const std::int64_t exponent = exponentNegative_ ? -exponent_ : exponent_;
        // Anything at or below -5120 scales to zero, so clamping there changes nothing.
        const std::int64_t scale = std::max<std::int64_t>(exponent - fractionDigits_, -5120);
        const long double value =
            ScaleByPowerOfTen(mantissa_.Value(), static_cast<std::int32_t>(scale));
        return negative_ ? -value : value;
    }

private:
    // Up to the mark, a digit goes on the mantissa, and the mark comes before any other
    // meaning its character has.
    void TakeInWholePart(char c) {
        if (IsDigit(c)) {
            mantissa_.Append(c);
            place_ = Place::WholeDigits;
        } else if (c == decimalMark_) {
            place_ = Place::AfterMark;
        } else if (place_ == Place::WholeDigits) {
            TakeAfterMantissa(c);
        } else {
            place_ = Place::NoNumber;
        }
    }

    void TakeAfterMantissa(char c) {
        if (c == 'E' || c == 'e')
            place_ = Place::ExponentMark;
        else
            TakeBlankOrStop(c);
    }

    // The exponent's digits count while it is below 500; a digit after that is stray.
    void TakeInExponent(char c) {
        if (IsDigit(c) && exponent_ < ExponentStop) {
            exponent_ = exponent_ * 10 + (c - '0');
            place_ = Place::ExponentDigits;
        } else {
            TakeBlankOrStop(c);
        }
    }

    void TakeBlankOrStop(char c) { place_ = c == ' ' ? Place::TrailingBlanks : Place::NoNumber; }

    char decimalMark_;
    Place place_ = Place::LeadingBlanks;
    bool negative_ = false;
    Accumulator mantissa_;
    std::int64_t fractionDigits_ = 0;
    bool exponentNegative_ = false;
    std::int64_t exponent_ = 0;
};

struct Scan {
    bool isNumber;
    long double value;
};

Scan ScanNumber(const std::string& text, char decimalMark) {
    NumberScan scan(decimalMark);
    for (const char c : text)
        scan.Take(c);
    if (!scan.IsNumber())
        return {false, 0.0L};
    return {true, scan.Value()};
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
