#pragma once
#include <optional>
#include <string>
#include <string_view>

/// The device's language as a plain English name ("ChineseSimplified",
/// "English", "Arabic" ...), mapped from the OS locale. Every Chinese locale
/// gives a name containing "Chinese". Tests pin it with SetOverride.
class SystemLanguage {
public:
    static std::string Name();
    /// Maps a POSIX locale such as "zh_CN.UTF-8" or "pt_BR" to a language name.
    static std::string FromLocale(std::string_view locale);
    static void SetOverride(std::optional<std::string> name);

private:
    static std::optional<std::string>& Override();
};
