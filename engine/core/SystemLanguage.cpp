#include "engine/core/SystemLanguage.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Strings.h"

std::optional<std::string>& SystemLanguage::Override() {
    static std::optional<std::string> name;
    return name;
}

void SystemLanguage::SetOverride(std::optional<std::string> name) {
    Override() = std::move(name);
}

std::string SystemLanguage::Name() {
    if (Override()) return *Override();
    // The usual precedence of the locale variables for messages.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return FromLocale(value);
    }
    return "English";
}

std::string SystemLanguage::FromLocale(const std::string& locale) {
    const std::string l = Strings::ToLower(locale);
    auto is = [&](std::string_view code) {
        return l.rfind(code, 0) == 0 && (l.size() == code.size() || l[code.size()] == '_' ||
                                         l[code.size()] == '-' || l[code.size()] == '.');
    };
    if (is("zh")) {
        const bool traditional = Strings::Contains(l, "_tw") || Strings::Contains(l, "_hk") ||
                                 Strings::Contains(l, "_mo") || Strings::Contains(l, "hant");
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static const std::pair<std::string_view, const char*> sNames[] = {
        {"ar", "Arabic"},   {"fa", "Farsi"},   {"fr", "French"},     {"de", "German"},
        {"ja", "Japanese"}, {"ko", "Korean"},  {"pt", "Portuguese"}, {"ru", "Russian"},
        {"es", "Spanish"},  {"it", "Italian"}, {"en", "English"},
    };
    for (const auto& [code, name] : sNames)
        if (is(code)) return name;
    return "English";
}
