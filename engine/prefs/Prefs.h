#pragma once
#include <cstdint>
#include <string>
#include <string_view>

/// Game code's way into the current world's preference store (PrefsService). The game saves
/// after almost every set: a set followed by Save is on disk when Save returns. Reading a key
/// that is absent or holds another type gives the default.
class Prefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// False (with a warning) when the file refused the changes; they stay in memory.
    static bool Save();
};
