#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Hook.h"

/// Loads the texts of every configuration table at once, on the first lookup of
/// any table, choosing the language variants of the text and combo-kill tables.
class ConfigManager {
public:
    /// Reads a text asset by resource name; nullopt when it is missing.
    using TextSource = std::function<std::optional<std::string>(const std::string&)>;

    /// Runs once (again only after Reset).
    static void Initialize();
    /// Loads every table again; rows handed out before stay with their holders.
    static void Reset();
    /// The normalised text of a text asset; "" (and a warning) when it is missing.
    static std::string GetConfigText(const std::string& name);
    /// Line ends made "\n", trailing line breaks dropped, then one trailing "%-%".
    static std::string Normalise(std::string text);

    /// The language name after the hooks, as the loader chooses it.
    static std::string ChooseLanguage();
    /// The resources of the two language tables for a language name.
    static std::string StringTableResource(const std::string& language);
    static std::string CombKillTableResource(const std::string& language);

    /// Where table texts come from; the resource store unless a test sets another.
    static void SetTextSource(TextSource source);

    /// Language name in, language name to use out; the last handler's answer wins.
    static inline Hook<std::string(const std::string&)> onLanguageConvert;
    static inline bool sInitialized = false;

private:
    static const bool sResetRegistered;  // a fresh host loads the tables again
};
