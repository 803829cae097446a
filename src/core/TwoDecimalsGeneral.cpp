#include "core/TwoDecimalsGeneral.h"

namespace vantrel::two_decimals {

namespace {

// The magnitude as 0.d1d2d3... x 10^pointPosition, with at most 18 digits, no leading
// and no trailing zero; no digits at all for zero.
struct DecimalExpansion {
    char digitText[SignificantDigits];
    int digitCount;
    std::int16_t pointPosition;
    bool isNegative;
};

// Two nine-digit halves in 32-bit arithmetic, two digits at a time: a chain of 18 64-bit
// divisions would cost more than the rest of the conversion together.
void WriteNineDigits(std::uint32_t value, char* digits) {
    for (int last = 8; last >= 2; last -= 2) {
        const std::uint32_t pair = value % 100;
        value /= 100;
        digits[last] = DigitPairs[2 * pair + 1];
        digits[last - 1] = DigitPairs[2 * pair];
    }
    digits[0] = static_cast<char>('0' + value);
}

void WriteEighteenDigits(std::uint64_t y, char* digits) {
    constexpr std::uint64_t billion = 1000000000;
    WriteNineDigits(static_cast<std::uint32_t>(y / billion), digits);
    WriteNineDigits(static_cast<std::uint32_t>(y % billion), digits + 9);
}

// Step 8 after keeping the first `keep` digits: trailing zeros dropped; nothing left means
// the value is zero, which is never written "-0.00".
void Keep(DecimalExpansion& expansion, int keep) {
    while (keep > 0 && expansion.digitText[keep - 1] == '0')
        --keep;
    expansion.digitCount = keep;
    if (keep == 0)
        expansion.isNegative = false;
}

// Step 7's rounding up: keeps the first `keep` digits and adds one to the last of them,
// carrying leftwards; a digit that reaches ten is dropped, and a carry past the first
// digit leaves "1" one place further left.
void KeepRoundedUp(DecimalExpansion& expansion, int keep) {
    int last = keep - 1;
    while (last >= 0 && expansion.digitText[last] == '9')
        --last;
    if (last < 0) {
        expansion.digitText[0] = '1';
        expansion.digitCount = 1;
        ++expansion.pointPosition;
        return;
    }
    ++expansion.digitText[last];
    expansion.digitCount = last + 1;
}

// Steps 5 to 8: the 18 digits rounded half away from zero at the second decimal.
void Expand(const ScaledDigits& scaled, bool negative, DecimalExpansion& expansion) {
    expansion.digitCount = 0;
    expansion.pointPosition = 0;
    expansion.isNegative = false;
    WriteEighteenDigits(scaled.y, expansion.digitText);

    const int roundingPosition = scaled.digitsBeforePoint + Decimals;
    if (roundingPosition < 0) // step 6: below half a unit of the second decimal, zero
        return;
    expansion.pointPosition = static_cast<std::int16_t>(scaled.digitsBeforePoint);
    expansion.isNegative = negative;
    if (roundingPosition >= SignificantDigits)
        Keep(expansion, SignificantDigits);
    else if (expansion.digitText[roundingPosition] >= '5')
        KeepRoundedUp(expansion, roundingPosition);
    else
        Keep(expansion, roundingPosition);
}

class TextBuilder {
public:
    void Put(char c) { text_[length_++] = c; }
    void Put(const char* from, int count) {
        for (int i = 0; i < count; ++i)
            Put(from[i]);
    }
    void PutRepeated(char c, int count) {
        for (int i = 0; i < count; ++i)
            Put(c);
    }
    void PutUnsigned(int value) {
        char reversed[8];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0)
            Put(reversed[--count]);
    }
    std::string Text() const { return std::string(text_, static_cast<std::size_t>(length_)); }

private:
    // Sign, 18 digits, point and two decimals, or sign, 18 digits, mark, E and exponent.
    char text_[32];
    int length_ = 0;
};

// Step 9's scientific layout.
std::string Scientific(const DecimalExpansion& expansion, char decimalMark) {
    TextBuilder text;
    if (expansion.isNegative)
        text.Put('-');
    text.Put(expansion.digitText[0]);
    if (expansion.digitCount > 1) {
        text.Put(decimalMark);
        text.Put(expansion.digitText + 1, expansion.digitCount - 1);
    }
    text.Put('E');
    text.PutUnsigned(expansion.pointPosition - 1);
    return text.Text();
}

// Step 9's fixed layout.
std::string Fixed(const DecimalExpansion& expansion, char decimalMark) {
    TextBuilder text;
    if (expansion.isNegative)
        text.Put('-');
    const int point = expansion.pointPosition;
    int written = 0;
    if (point <= 0) {
        text.Put('0');
    } else {
        written = point < expansion.digitCount ? point : expansion.digitCount;
        text.Put(expansion.digitText, written);
        text.PutRepeated('0', point - written);
    }
    text.Put(decimalMark);
    int decimalsWritten = 0;
    if (point < 0) {
        decimalsWritten = -point < Decimals ? -point : Decimals;
        text.PutRepeated('0', decimalsWritten);
    }
    const int remaining = expansion.digitCount - written;
    const int fromDigits =
        remaining < Decimals - decimalsWritten ? remaining : Decimals - decimalsWritten;
    text.Put(expansion.digitText + written, fromDigits);
    text.PutRepeated('0', Decimals - decimalsWritten - fromDigits);
    return text.Text();
}

} // namespace

std::string WriteZero(char decimalMark) {
    return Fixed(DecimalExpansion{{}, 0, 0, false}, decimalMark);
}

std::string WriteInGeneral(const ScaledDigits& scaled, bool negative, char decimalMark) {
    DecimalExpansion expansion;
    Expand(scaled, negative, expansion);
    if (expansion.pointPosition > SignificantDigits)
        return Scientific(expansion, decimalMark);
    return Fixed(expansion, decimalMark);
}

} // namespace vantrel::two_decimals
