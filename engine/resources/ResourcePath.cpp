/*
 * Brings differently written resource paths to one normal form. Normalize returns a copy at once
 * when IsNormal accepts the path; otherwise it turns backslashes into slashes and rebuilds the
 * path segment by segment. Refusals give nullopt and put the reason in why, which is cleared on
 * success and may be null.
 */
#include "engine/resources/ResourcePath.h"

#include <vector>

/// Relative, "/"-separated, with no empty, "." or ".." segment and no NUL byte. One pass, no copy.
bool ResourcePath::IsNormal(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    size_t segmentStart = 0;
    // Runs one step past the last character, so that the final segment, which no slash ends, is
    // checked too.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') {
            if (path[i] == '\\' || path[i] == '\0') return false;
            continue;
        }
        const std::string_view segment = path.substr(segmentStart, i - segmentStart);
        if (segment.empty() || segment == "." || segment == "..") return false;
        segmentStart = i + 1;
    }
    return true;
}

std::optional<std::string> ResourcePath::Normalize(std::string_view path, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (IsNormal(path)) {
        if (why) why->clear();
        return std::string(path);  // most paths come from our own files, already in this form
    }
    std::string text(path);
    for (char& c : text)
        if (c == '\\') c = '/';
    // Tested after the backslashes are converted, so a leading backslash counts as absolute too.
    if (text.empty()) return refuse("empty path");
    if (text.front() == '/') return refuse("absolute path");
    if (text.size() >= 2 && text[1] == ':') return refuse("absolute path");

    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view segment(text.data() + start, end - start);
        // Parent segments are never resolved: even "a/../b" is refused.
        if (segment == "..") return refuse("leaves the asset root");
        if (segment.find('\0') != std::string_view::npos) return refuse("holds a NUL byte");
        // Empty and "." segments vanish here, so ".//a/b/" becomes "a/b".
        if (!segment.empty() && segment != ".") {
            if (!out.empty()) out += '/';
            out += segment;
        }
        start = end + 1;
    }
    // Reached by paths such as "./.", whose segments were all dropped.
    if (out.empty()) return refuse("empty path");
    if (why) why->clear();
    return out;
}
