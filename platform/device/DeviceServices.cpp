#include "platform/device/DeviceServices.h"

#include <cctype>

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

bool DeviceServices::IsOpenableUrl(std::string_view url) {
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    const std::string lower = Lower(url.substr(0, 8));
    size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    // A host must follow; "http:///path" and "https://" alone open nothing useful.
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

std::string DeviceServices::LanguageFromLocale(std::string_view locale) {
    const std::string l = Lower(locale.substr(0, locale.find_first_of(".@")));
    const std::string lang = l.substr(0, l.find_first_of("_-"));
    if (lang == "zh") {
        const bool traditional = l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
                                 l.find("mo") != std::string::npos || l.find("hant") != std::string::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static const std::pair<const char*, const char*> sNames[] = {
        {"en", "English"},  {"ar", "Arabic"},  {"fa", "Farsi"},   {"fr", "French"},     {"de", "German"},
        {"ja", "Japanese"}, {"ko", "Korean"},  {"ru", "Russian"}, {"es", "Spanish"},    {"pt", "Portuguese"},
        {"it", "Italian"},  {"tr", "Turkish"}, {"th", "Thai"},    {"vi", "Vietnamese"}, {"id", "Indonesian"},
    };
    for (const auto& [code, name] : sNames)
        if (lang == code) return name;
    return "Unknown";
}
