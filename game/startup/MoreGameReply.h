#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

/// Reads the cross-promotion server's reply fields. "code" must be a JSON integer; the other
/// numbers are read through their text form, so a JSON integer or a string of digits both do
/// (exact beyond 2^53). Every reader throws on a missing key or a value it cannot read.
class MoreGameReply {
public:
    MoreGameReply() = delete;

    static int64_t Code(const nlohmann::ordered_json& reply);
    static int64_t Int64(const nlohmann::ordered_json& object, std::string_view key);
    static int32_t Int(const nlohmann::ordered_json& object, std::string_view key);
    /// A JSON string as it is; another scalar by its JSON text.
    static std::string Text(const nlohmann::ordered_json& object, std::string_view key);
    static const nlohmann::ordered_json& At(const nlohmann::ordered_json& object, std::string_view key);
};
