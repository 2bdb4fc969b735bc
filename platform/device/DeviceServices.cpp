/*
 * Checks web addresses by their text alone, for the desktop and scripted services alike, and
 * leaves locale mapping to SystemLanguage.
 */
#include "platform/device/DeviceServices.h"

#include <cctype>

#include "engine/core/SystemLanguage.h"

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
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
    return SystemLanguage::FromLocale(locale);
}
