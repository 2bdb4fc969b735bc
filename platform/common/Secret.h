#pragma once
#include <string>

/// A credential (client token, media key). It has no conversion to text, so it
/// cannot reach a log line or a formatted message by accident; the one way out
/// is Reveal(), for the call that hands it to the service it is meant for.
class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : mValue(std::move(value)) {}

    const std::string& Reveal() const { return mValue; }
    bool empty() const { return mValue.empty(); }
    bool operator==(const Secret&) const = default;

private:
    std::string mValue;
};
