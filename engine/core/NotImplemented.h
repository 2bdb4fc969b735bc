#pragma once
#include <stdexcept>
#include <string>

/// Raised by an operation that a variant declares but cannot perform (a shell without the
/// social-network service); a caller must not use it there.
class NotImplemented : public std::logic_error {
public:
    explicit NotImplemented(const std::string& message) : std::logic_error(message) {}
};
