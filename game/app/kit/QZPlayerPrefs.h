#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

/// A typed key-value store held in memory as one JSON object, keys in insertion order. It saves
/// nothing by itself: its owner keeps the text of ToJson and gives it back through Serialize.
/// Main thread only; starts empty with every host.
class QZPlayerPrefs {
public:
    QZPlayerPrefs() = delete;

    static void SetInt(std::string_view key, int32_t value);
    /// Stored as a floating-point number, so it reads back through GetFloat only.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    /// The key's value when it is exactly that JSON kind; otherwise the default.
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    /// The key stays, holding null, and reads as absent.
    static void DeleteKey(std::string_view key);
    static void Clear();

    static std::string ToJson();
    /// Makes the parsed text the new root. Text that is not a JSON object is refused with a
    /// warning and the store keeps what it had.
    static void Serialize(std::string_view json);
    static void Serialize(const std::string& json) { Serialize(std::string_view(json)); }
    static void Serialize(const char* json) { Serialize(std::string_view(json)); }
    static void Serialize(const nlohmann::ordered_json& root);

private:
    static const nlohmann::ordered_json* Find(std::string_view key);

    static nlohmann::ordered_json sJsonRoot;
    static const bool sResetRegistered;
};
