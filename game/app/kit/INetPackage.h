#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

/// The root of every message a network client sends or receives. A package that has a JSON form
/// overrides both directions.
class INetPackage {
public:
    virtual ~INetPackage() = default;
    /// Null in the base: a package without a JSON form.
    virtual nlohmann::ordered_json ToJson() const { return nullptr; }
    virtual void SerializeFromJson(const nlohmann::ordered_json&) {}
    /// Parses the text and reads the value; throws std::invalid_argument on text that is not JSON.
    virtual void SerializeFromJson(std::string_view text);
};
