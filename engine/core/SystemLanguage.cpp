/*
 * Finds the name of the user's language from an override or, failing that, from the locale
 * environment variables. The environment is read again on each call, while the override stays
 * until it is replaced or cleared with nullopt.
 */
#include "engine/core/SystemLanguage.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/core/Strings.h"

std::optional<std::string>& SystemLanguage::Override() {
    static std::optional<std::string> name;
    return name;
}

void SystemLanguage::SetOverride(std::optional<std::string> name) {
    Override() = std::move(name);
}

std::string SystemLanguage::Name() {
    // The override is returned as it stands, without a check against the known names.
    if (Override()) return *Override();
    // The usual precedence of the locale variables for messages.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable decides, even if its language is unknown: LC_ALL=C hides
        // LANG=de_DE.
        if (value && *value) return FromLocale(value);
    }
    return FromLocale("");
}

std::string SystemLanguage::FromLocale(std::string_view locale) {
    // Cuts off encoding and modifier: "zh_TW.UTF-8" becomes "zh_tw", whose language part is "zh"
    // and whose "tw" selects ChineseTraditional.
    const std::string l = Strings::ToLower(locale.substr(0, locale.find_first_of(".@")));
    const std::string lang = l.substr(0, l.find_first_of("_-"));
    if (lang == "zh") {
        const bool traditional = Strings::Contains(l, "tw") || Strings::Contains(l, "hk") ||
                                 Strings::Contains(l, "mo") || Strings::Contains(l, "hant");
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static const std::pair<std::string_view, const char*> sNames[] = {
        {"en", "English"},  {"ar", "Arabic"},  {"fa", "Farsi"},   {"fr", "French"},     {"de", "German"},
        {"ja", "Japanese"}, {"ko", "Korean"},  {"ru", "Russian"}, {"es", "Spanish"},    {"pt", "Portuguese"},
        {"it", "Italian"},  {"tr", "Turkish"}, {"th", "Thai"},    {"vi", "Vietnamese"}, {"id", "Indonesian"},
    };
    for (const auto& [code, name] : sNames)
        if (lang == code) return name;
    return "Unknown";  // "C", "POSIX" and locales we have no name for
}
