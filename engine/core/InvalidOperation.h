#pragma once
#include <stdexcept>
#include <string>

/// Raised where a call is not valid in the object's current state (a missing
/// interface template, a second initialisation).
class InvalidOperation : public std::runtime_error {
public:
    explicit InvalidOperation(const std::string& message) : std::runtime_error(message) {}
};
