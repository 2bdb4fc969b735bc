#pragma once
#include <optional>
#include <string>
#include <string_view>

/// Resource paths come from tables and level files: slash-separated, relative to
/// the resource root, without extension.
class ResourcePath {
public:
    /// Backslashes read as slashes; "." segments and doubled slashes drop out.
    /// Nullopt, with the reason in `why`, for an empty path, an absolute path
    /// (leading slash or a drive letter) or one with a ".." segment.
    static std::optional<std::string> Normalize(std::string_view path, std::string* why = nullptr);
    /// Already in the form Normalize gives, so it can be used as it stands.
    static bool IsNormal(std::string_view path);
};
