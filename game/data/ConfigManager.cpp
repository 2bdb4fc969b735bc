/*
 * Loads the configuration tables: Initialize chooses a language, then hands the text of each table
 * to its template class. The text comes from the source given to SetTextSource or, when none is
 * set, from the running world's resource store, and passes through Normalise first. The language
 * decides only which StringTemplate and CombKillTemplate texts are read. A custom source must be
 * set before Initialize runs, since later calls return at once until Reset or the host reset
 * clears the flag.
 */
#include "game/data/ConfigManager.h"

#include <string_view>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/SystemLanguage.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/ActivityChallengeRewardTemplate.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/BossAttributeTemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/data/tables/CombKillTemplate.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MessageTemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/QualityTemplate.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/StringTemplate.h"
#include "game/data/tables/SuitTemplate.h"
#include "game/data/tables/TaskTemplate.h"
#include "game/data/tables/ThemeListTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponMotionTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

namespace {
// A function-local static is built on first use, so the source can be set even while other statics
// are still being initialised. An empty function selects the resource store.
ConfigManager::TextSource& Source() {
    static ConfigManager::TextSource source;
    return source;
}

struct LanguageTables {
    std::string_view language;
    std::string_view strings;
    std::string_view combKill;
};
// The lookups compare these lower-case names exactly. Languages without a CombKillTemplate of
// their own name the default one, so a row is still needed for their strings.
constexpr LanguageTables sLanguageTables[] = {
    {"arabic", "StringTemplate_Arabic", "CombKillTemplate"},
    {"chinese", "StringTemplate_Chinese", "CombKillTemplate_Chinese"},
    {"chinesetraditional", "StringTemplate_ChineseTraditional", "CombKillTemplate_ChineseTraditional"},
    {"farsi", "StringTemplate_Farsi", "CombKillTemplate"},
    {"french", "StringTemplate_French", "CombKillTemplate"},
    {"german", "StringTemplate_German", "CombKillTemplate"},
    {"japanese", "StringTemplate_Japanese", "CombKillTemplate"},
    {"korean", "StringTemplate_Korean", "CombKillTemplate_Korean"},
    {"portuguese", "StringTemplate_Portuguese", "CombKillTemplate"},
    {"russian", "StringTemplate_Russian", "CombKillTemplate"},
};

// The default text source: the running world's resource store.
std::optional<std::string> ReadFromStore(const std::string& name) {
    if (!World::HasCurrent()) {
        Log::Warning("[Config] no world is running, so no resource store; table \"{}\" stays empty", name);
        return std::nullopt;
    }
    Resources& resources = World::Current().Service<Resources>();
    std::shared_ptr<TextAsset> asset = resources.Load<TextAsset>(name);
    if (!asset) return std::nullopt;
    // A copy, so the text stays valid after the asset is released below.
    std::string text = asset->text();
    // The tables keep their own copy, so the asset is released at once rather than cached
    // for the run.
    asset.reset();
    resources.UnloadUnused();
    return text;
}
}  // namespace

// Clears only the flag, which makes the next Initialize read every table again.
const bool ConfigManager::sResetRegistered = HostStatics::Add([] { sInitialized = false; });

void ConfigManager::SetTextSource(TextSource source) {
    Source() = std::move(source);
}

std::string ConfigManager::Normalise(std::string text) {
    // Pairs are replaced before single carriage returns; the other way round, each "\r\n" would
    // turn into two line feeds and put an empty line between rows.
    text = Strings::Replace(text, "\r\n", "\n");
    text = Strings::Replace(text, "\r", "\n");
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    // Tested after the trailing line feeds are gone, or a marker followed by a line end would be
    // missed. Line feeds in front of the marker stay: "a,b\n%-%\n" ends as "a,b\n".
    if (Strings::EndsWith(text, "%-%")) text.resize(text.size() - 3);
    return text;
}

std::string ConfigManager::GetConfigText(const std::string& name) {
    // A source that is set replaces the store completely: when it has no answer for a name, the
    // store is not asked.
    const std::optional<std::string> text = Source() ? Source()(name) : ReadFromStore(name);
    // Only an absent value counts as missing. A text that exists but is empty passes on without
    // this warning.
    if (!text) {
        Log::Warning("[Config] table text \"{}\" is missing; that table stays empty", name);
        return {};
    }
    // Read as it stands, as every field is: the mark stays glued to the first key.
    if (Strings::StartsWith(*text, "\xEF\xBB\xBF"))
        Log::Warning("[Config] table text \"{}\" starts with a UTF-8 byte-order mark; its first key keeps "
                     "those bytes and no lookup finds that row. Save the text without the mark",
                     name);
    return Normalise(std::move(*text));
}

std::string ConfigManager::ChooseLanguage() {
    std::string language = Strings::ToLower(SystemLanguage::Name());
    // Folds each name that contains "chinese" into one, so "chinesetraditional" becomes "chinese"
    // here. The row for traditional Chinese is therefore reached only through the hook's answer.
    if (Strings::Contains(language, "chinese")) language = "chinese";
    // The hook's answer is used as it stands, not lower-cased again.
    if (auto answer = onLanguageConvert.Invoke(language)) language = *answer;
    // The table lookups are case-sensitive, so a hook that answers "Korean" gets the default
    // tables, while "korean" gets the Korean ones.
    return language;
}

std::string ConfigManager::StringTableResource(const std::string& language) {
    for (const auto& t : sLanguageTables)
        if (t.language == language) return std::string(t.strings);
    // A language without a row, such as "english", gets the table without a suffix. That is no
    // error and logs nothing.
    return "StringTemplate";
}

std::string ConfigManager::CombKillTableResource(const std::string& language) {
    for (const auto& t : sLanguageTables)
        if (t.language == language) return std::string(t.combKill);
    return "CombKillTemplate";
}

void ConfigManager::Initialize() {
    (void)sResetRegistered;
    if (sInitialized) return;
    // Set before the tables are read, so a nested call to Initialize during loading returns at
    // once instead of starting over.
    sInitialized = true;
    const std::string language = ChooseLanguage();
    // Each table is read on its own: a missing one stays empty and the rest still load.
    ActivityChallengeRewardTemplate::SetSerializeCsv(GetConfigText("ActivityChallengeRewardTemplate"));
    ActivityChallengeTemplate::SetSerializeCsv(GetConfigText("ActivityChallengeTemplate"));
    AITemplate::SetSerializeCsv(GetConfigText("AITemplate"));
    BossAttributeTemplate::SetSerializeCsv(GetConfigText("BossAttributeTemplate"));
    BossTemplate::SetSerializeCsv(GetConfigText("BossTemplate"));
    const std::string combKill = CombKillTableResource(language);
    // The resource name goes along with the text because it varies with the language, as it does
    // for StringTemplate below.
    CombKillTemplate::SetSerializeCsv(GetConfigText(combKill), combKill);
    ConstantTemplate::SetSerializeCsv(GetConfigText("ConstantTemplate"));
    HatTemplate::SetSerializeCsv(GetConfigText("HatTemplate"));
    LevelTemplate::SetSerializeCsv(GetConfigText("LevelTemplate"));
    MainTemplate::SetSerializeCsv(GetConfigText("MainTemplate"));
    MessageTemplate::SetSerializeCsv(GetConfigText("MessageTemplate"));
    MotorcycleAttributeTemplate::SetSerializeCsv(GetConfigText("MotorcycleAttributeTemplate"));
    MotorcycleTemplate::SetSerializeCsv(GetConfigText("MotorcycleTemplate"));
    QualityTemplate::SetSerializeCsv(GetConfigText("QualityTemplate"));
    SigninTemplate::SetSerializeCsv(GetConfigText("SigninTemplate"));
    SoundTemplate::SetSerializeCsv(GetConfigText("SoundTemplate"));
    const std::string strings = StringTableResource(language);
    StringTemplate::SetSerializeCsv(GetConfigText(strings), strings);
    SuitTemplate::SetSerializeCsv(GetConfigText("SuitTemplate"));
    TaskTemplate::SetSerializeCsv(GetConfigText("TaskTemplate"));
    ThemeListTemplate::SetSerializeCsv(GetConfigText("ThemeListTemplate"));
    ThemeTemplate::SetSerializeCsv(GetConfigText("ThemeTemplate"));
    UrgentTaskTemplate::SetSerializeCsv(GetConfigText("UrgentTaskTemplate"));
    WeaponAttributeTemplate::SetSerializeCsv(GetConfigText("WeaponAttributeTemplate"));
    WeaponMotionTemplate::SetSerializeCsv(GetConfigText("WeaponMotionTemplate"));
    WeaponTemplate::SetSerializeCsv(GetConfigText("WeaponTemplate"));
}

void ConfigManager::Reset() {
    (void)sResetRegistered;
    // Must be cleared first, or Initialize would return without reading. The language is chosen
    // anew as well, so a changed system language or hook answer takes effect here.
    sInitialized = false;
    Initialize();
}
