#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/Secret.h"

/// The game's client id and client token at the distribution platform, read
/// from a settings text (a config asset) instead of being built into the code.
struct AccountCredentials {
    Secret clientId;
    Secret clientToken;

    /// Reads {"clientId": "...", "clientToken": "..."}. Nullopt, with `error` saying
    /// which field was wrong (never its value), when either is missing or blank.
    static std::optional<AccountCredentials> Parse(std::string_view json, std::string* error = nullptr);
};
