/*
 * Parses the settings text into a JSON document, checks both fields and wraps them as secrets,
 * stopping at the first failure.
 */
#include "platform/account/AccountCredentials.h"

#include "engine/core/JsonRecord.h"

std::optional<AccountCredentials> AccountCredentials::Parse(std::string_view json, std::string* error) {
    std::string parseError;
    const nlohmann::json doc = JsonRecord::ParseOrNull(json, &parseError);
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Valid JSON such as [1] may leave no parse error, so a fixed message stands in.
    if (!doc.is_object()) return fail(parseError.empty() ? "settings are not a JSON object" : parseError);
    const auto id = JsonRecord::String(doc, "clientId");
    const auto token = JsonRecord::String(doc, "clientToken");
    // Field errors name the field and its kind only: the value is the secret.
    if (!id.HasValue() || id.value->find_first_not_of(" \t") == std::string::npos)
        return fail("field \"clientId\" is missing or blank");
    if (!token.HasValue() || token.value->find_first_not_of(" \t") == std::string::npos)
        return fail("field \"clientToken\" is missing or blank");
    if (error) error->clear();
    // The blank test does not trim: " abc" is accepted and kept with its leading space.
    return AccountCredentials{Secret(*id.value), Secret(*token.value)};
}
