#pragma once

#include <exception>
#include <string>

namespace vantrel {

// The root of every error the program raises; carries the text a user would be shown.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A field text that is not a number.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& text);
};

// A floating-point condition that the environment treats as an error.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EOverflow : public EMathError {
public:
    EOverflow();
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

} // namespace vantrel
