/*
 * Fixes the message of each concrete error here, so a throw site supplies only the offending text,
 * for EConvertError.
 */
#include "core/Exceptions.h"

namespace vantrel {

EConvertError::EConvertError(const std::string& text)
    : Exception("'" + text + "' is not a valid floating point value") {}

EOverflow::EOverflow() : EMathError("Floating point overflow") {}

EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero") {}

EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}

} // namespace vantrel
