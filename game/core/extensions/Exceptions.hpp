#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// Errors of the helper library, shaped after the argument and not-supported errors callers know.

// An argument that the operation cannot work with; names the parameter.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& param_name() const { return paramName_; }

private:
    std::string paramName_;
};

// An operation the object does not allow (changing a read-only collection).
class NotSupportedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
