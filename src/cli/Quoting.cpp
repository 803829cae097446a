/*
 * Builds the quoted text in one pass, giving each control byte a letter escape where there is one
 * and octal otherwise.
 */
#include "cli/Quoting.h"

namespace vantrel::cli {

namespace {

// The C escape of a control byte, or 0 when it has none but octal.
char LetterOf(unsigned char byte) {
    switch (byte) {
    case '\a':
        return 'a';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    case '\v':
        return 'v';
    default:
        return 0;
    }
}

void PutEscaped(std::string& text, unsigned char byte) {
    text += '\\';
    if (const char letter = LetterOf(byte); letter != 0) {
        text += letter;
        return;
    }
    // Always three digits, so that a digit following in the value is not read as part of the
    // escape. Byte 27 gives 0, 3, 3, and 127 gives 1, 7, 7.
    text += static_cast<char>('0' + (byte >> 6));
    text += static_cast<char>('0' + ((byte >> 3) & 7));
    text += static_cast<char>('0' + (byte & 7));
}

} // namespace

std::string Quoted(std::string_view value) {
    std::string text = "'";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            PutEscaped(text, byte);
        else if (c == '\'' || c == '\\')
            text += {'\\', c};
        else
            text += c;
    }
    text += '\'';
    return text;
}

} // namespace vantrel::cli
