#pragma once
#include <stdexcept>
#include <string>

/// Raised for an index or value outside the range a call accepts.
class ArgumentOutOfRange : public std::out_of_range {
public:
    explicit ArgumentOutOfRange(const std::string& message) : std::out_of_range(message) {}
};
