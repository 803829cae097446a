#pragma once

// A value in a message, quoted as GNU tools quote an operand: between apostrophes, with an
// apostrophe and a backslash inside escaped by a backslash, and each control byte shown
// as its C escape (\n, \t, ...) or in octal (\033), so that the message stays one line
// and shows where the value begins and ends. Other bytes stand as they are.

#include <string>
#include <string_view>

namespace vantrel::cli {

std::string Quoted(std::string_view value);

} // namespace vantrel::cli
