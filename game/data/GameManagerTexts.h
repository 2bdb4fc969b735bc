#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/TextFormat.h"

class SceneObject;

/// The hub's texts: table texts by key, rank labels and short amounts. A key the text table
/// lacks shows as the key itself and a placeholder without an argument stays as written,
/// each warned about once per key and host. Static only; reached as GameManager::GetText.
class GameManagerTexts {
public:
    GameManagerTexts() = delete;

    /// The key's text, Arabic-script letters shaped into their joined forms.
    static std::string GetText(const std::string& key);
    /// The key's text used as a composite format ("{0}", "{1:d2}", "{{").
    static std::string GetText(const std::string& key, std::initializer_list<FormatArg> args);
    /// The key's text followed by `suffix`, used as a composite format.
    static std::string GetTextWithAppendText(const std::string& key, const std::string& suffix,
                                             std::initializer_list<FormatArg> args);
    /// Every text below `root` whose node is named after a text key ("@13008") shows that key's
    /// text; inactive ones too when asked.
    static void ApplyTextKeys(const SceneObject& root, bool includeInactive);
    /// The label of a 0-based race rank.
    static std::string GetRank(int32_t rank);
    /// The challenge's end-date text for the local date now.
    static std::string GetTimeLimitDescription();
    /// Short amounts: "999", "1.2K", "2M" (thousands cut down by 50 so they never round up).
    static std::string KM(int32_t amount);
    /// Short amounts with one decimal always shown: "1.5k", "2.0M".
    static std::string K1(int32_t amount);
    /// Rounded to the nearest integer, halves to even; out-of-range values clamp, NaN is 0.
    static std::string KM(float amount);
    static std::string K1(float amount);

private:
    static std::string FormatText(const std::string& key, const std::string& pattern,
                                  std::initializer_list<FormatArg> args);
    static void WarnOnce(const std::string& key, const std::string& why);
    static std::string RawText(const std::string& key);

    static const bool sResetRegistered;  // the keys warned about start again with every host
};
