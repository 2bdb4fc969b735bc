/*
 * Checks the game's data tables by running the game's own loader over them once per language, then
 * inspecting the raw text it read, and returns the problems found as lines of text. Run drives the
 * order: the language passes come first, because they fill the shared maps of raw texts, table
 * keys and missing resources that the later checks read. During a pass, loader warnings are caught
 * through a log sink and the parsed rows are tested against rules that span several tables and the
 * resource files on disk. Afterwards the raw records are checked cell by cell, and keys are
 * compared between tables and language variants. Findings go through Report, which drops repeats.
 */
#include "tools/tablecheck/TableChecker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/scene/Templates.h"
#include "game/data/ConfigColumn.h"
#include "game/data/ConfigManager.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/data/WeaponCatalog.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/BossAttributeTemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/data/tables/CombKillTemplate.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/TaskTemplate.h"
#include "game/data/tables/ThemeListTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/Player1WeaponPose.h"
#include "game/riders/WeaponCalibration.h"
#include "game/world/WeaponResources.h"
#include "tools/tablecheck/TableRules.h"

namespace {
// Every language the loader tells apart; "english" stands for every other name.
constexpr std::string_view sLanguages[] = {"english", "arabic",     "chinese", "chinesetraditional",
                                           "farsi",   "french",     "german",  "japanese",
                                           "korean",  "portuguese", "russian"};
constexpr std::string_view sByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view sLogTag = "[Config] ";

// Needs at least one digit after the sign, and nothing but digits: "@12" counts as a text key,
// while "@" and "@1a" stay ordinary text.
bool IsTextKey(const std::string& cell) {
    return cell.size() > 1 && cell[0] == '@' &&
           std::all_of(cell.begin() + 1, cell.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The language tables are stored per variant; the rule is the class's.
std::string TableOfResource(const std::string& resource) {
    // A prefix match folds a language variant into its table, so "StringTemplate_x" gives
    // "StringTemplate" and finds the same rule. Other resource names are their own table name.
    for (std::string_view table : {"StringTemplate", "CombKillTemplate"})
        if (Strings::StartsWith(resource, table)) return std::string(table);
    return resource;
}

// The records and fields exactly as the loader splits them.
std::vector<std::vector<std::string>> SplitRecords(const std::string& normalised) {
    std::vector<std::vector<std::string>> records;
    // The record separator includes a line feed, so the text has to go through
    // ConfigManager::Normalise before it gets here. For example "a%^%b%-%\nc%^%d" becomes two
    // records, {a, b} and {c, d}.
    for (const std::string& record : Strings::Split(normalised, std::string_view("%-%\n"), true))
        records.push_back(Strings::Split(record, std::string_view("%^%")));
    return records;
}

// A cell as one readable line, cut short when long: a four-megabyte field must not become a
// four-megabyte problem line.
std::string Quote(std::string_view text) {
    constexpr size_t sMaxBytes = 80;
    size_t cut = std::min(text.size(), sMaxBytes);
    // UTF-8 continuation bytes have 10 as their top two bits. If a three-byte character fills
    // bytes 79 to 81, the cut at 80 lands on a continuation byte and steps back to 79, which
    // leaves the whole character out. Text that fits in full skips the loop, as there is no byte
    // at the cut to look at.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a character
    // Appended rather than "\"" + temporary: GCC 12 warns falsely (-Wrestrict) on that form.
    std::string quoted(1, '"');
    // Control characters are escaped after the cut, so the limit of 80 counts bytes of the source
    // text and the quoted result can be longer.
    quoted += Strings::EscapeControl(text.substr(0, cut));
    quoted += '"';
    // The size given is that of the full text, so a reader can tell a slightly long cell from a
    // runaway one that swallowed its neighbours.
    if (cut < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

// What keeps a key from ever being looked up; empty when nothing does.
std::string KeyProblem(const std::string& key) {
    // The tests run from the most specific to the most general, and the first match wins. The
    // empty test also has to come first because front() on an empty string is undefined.
    if (key.empty()) return "its key is empty; no lookup can match it";
    if (key.front() == '\n') return "its key starts with a line break: a blank line before it joined it";
    if (Strings::Trim(key) != key) return "its key has blanks around it; no lookup trims them";
    return {};
}

// Returns the tail of a sentence, or an empty string when the bytes are fine; CheckRecords puts
// "key " or "the cell " in front of it.
std::string ByteProblem(const std::string& cell) {
    // NUL is valid UTF-8, so the encoding test below would let it through; it needs a test of its
    // own.
    if (cell.find('\0') != std::string::npos)
        return "holds a NUL byte at offset " + std::to_string(cell.find('\0'));
    if (const size_t bad = Strings::FirstInvalidUtf8(cell); bad != std::string::npos)
        return "is not valid UTF-8 at byte " + std::to_string(bad);
    return {};
}

// Used to pick the wording for a bad enum cell, not to decide whether the cell is valid.
bool IsDecimalNumber(const std::string& cell) {
    return Parse::Int(cell).has_value();
}
}  // namespace

// Table texts and the files that rows refer to are both looked up below this one folder.
TableChecker::TableChecker(std::filesystem::path assetsDir)
    : mResources(std::move(assetsDir) / "Resources") {}

// The set of seen lines removes duplicates while the vector keeps the order of first discovery.
// This matters because the language passes repeat the same checks on the shared tables, so one bad
// row would otherwise be listed once per language. The set takes a copy first, which is why the
// line can be moved afterwards.
void TableChecker::Report(std::string line) {
    if (mSeen.insert(line).second) mProblems.push_back(std::move(line));
}

// Serves as the loader's text source and at the same time records what was read, so that Run can
// later check exactly the texts the loader asked for. A found text is kept and read from disk
// once; a name with no file is noted in mMissing and tried again on the next request.
std::optional<std::string> TableChecker::ReadText(const std::string& resource) {
    const auto it = mRawTexts.find(resource);
    if (it != mRawTexts.end()) return it->second;
    // Binary mode keeps the bytes as they are on disk, so line endings are not translated and byte
    // offsets in problem lines match the file.
    std::ifstream in(mResources / (resource + ".txt"), std::ios::binary);
    if (!in) {
        // The later key checks skip resources in this set; without it, a table with no file would
        // produce one line for each key it lacks.
        mMissing.insert(resource);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return mRawTexts[resource] = text.str();
}

std::vector<std::string> TableChecker::Run() {
    // The callback captures this object, so it is taken out again once the passes are done; left
    // in place, it could be called after the checker is gone.
    ConfigManager::SetTextSource([this](const std::string& name) { return ReadText(name); });
    for (std::string_view language : sLanguages)
        LoadPass(std::string(language));
    ConfigManager::SetTextSource(nullptr);
    ConfigManager::onLanguageConvert.Clear();

    // Runs after the passes because mRawTexts is filled by the loader's requests. Variants that
    // several passes share are stored under one name and so are checked once.
    for (const auto& [resource, raw] : mRawTexts) {
        if (Strings::StartsWith(raw, sByteOrderMark))
            Report(resource + ": text starts with a byte-order mark");
        // A resource whose table has no rule gets the byte-order mark test and nothing more. A
        // variant is checked with the rule of its base table but reported under its own name.
        if (const TableRule* rule = TableRules::Find(TableOfResource(resource)))
            CheckRecords(resource, *rule, ConfigManager::Normalise(raw));
    }
    // These checks compare keys across resources, so they need mTableKeys from all the passes.
    // CheckTextKeys also needs the uses that CheckRecords collected in the loop above.
    CheckNamedKeys();
    CheckTextKeys();
    CheckVariants("StringTemplate", "StringTemplate_");
    CheckVariants("CombKillTemplate", "CombKillTemplate_");
    return mProblems;
}

// One full load in the given language. It leaves the keys of each table in mTableKeys, and
// problems from the loader and from the cross-table checks in the report.
void TableChecker::LoadPass(const std::string& language) {
    const std::string strings = ConfigManager::StringTableResource(language);
    const std::string combKill = ConfigManager::CombKillTableResource(language);
    // The loader names the text it read, a language variant included.
    const int sink = Log::AddSink([&](LogLevel level, const std::string& text) {
        // Log output below warning level, or without the loader's tag, is not a table problem. The
        // tag is cut off so that loader lines read like the checker's own.
        if (level < LogLevel::Warning || !Strings::StartsWith(text, sLogTag)) return;
        Report(text.substr(sLogTag.size()));
    });

    // Removes the handler of the previous pass, so that the one added next is the sole voice on
    // which language to load.
    ConfigManager::onLanguageConvert.Clear();
    // The language is captured by value because the handler stays registered after this function
    // returns, until the next pass or Run clears it, while the argument is a temporary in Run.
    ConfigManager::onLanguageConvert.Add([language](const std::string&) { return language; });
    ConfigManager::Reset();
    for (const TableRule& rule : TableRules::All()) {
        rule.parse();
        const std::string resource = rule.table == "StringTemplate"     ? strings
                                     : rule.table == "CombKillTemplate" ? combKill
                                                                        : std::string(rule.table);
        // Language tables are filed under the name of the variant this pass loaded, so they pile
        // up across passes. The other tables use one name and are overwritten with each new pass.
        mTableKeys[resource] = rule.keys();
    }
    // Has to follow the loop, since the checks join rows of many tables, and to precede the
    // removal of the sink, so that loader warnings raised by these lookups are still collected.
    CheckPassInvariants(combKill);
    // The sink captures locals of this function by reference and must not outlive the call.
    Log::RemoveSink(sink);
}

// Works on the raw fields instead of the parsed rows, so it can still see a bad cell's original
// text after the loader has turned it into a value. Field 0 is the key, and column c of the rule
// sits in field c + 1.
void TableChecker::CheckRecords(const std::string& resource, const TableRule& rule, const std::string& text) {
    const auto& columns = rule.columns;
    const auto records = SplitRecords(text);
    for (size_t r = 0; r < records.size(); ++r) {
        const auto& fields = records[r];
        // Records are numbered from 1. The number is given beside the key because a damaged key,
        // or one used twice, would not be enough to find the record.
        const std::string where =
            resource + " record " + std::to_string(r + 1) + " (key " + Quote(fields[0]) + ")";
        if (const std::string bytes = ByteProblem(fields[0]); !bytes.empty())
            Report(where + ": key " + bytes);
        if (const std::string key = KeyProblem(fields[0]); !key.empty()) Report(where + ": " + key);
        // A minimum of 0 means the table has none. The cells of a dropped record are not checked,
        // since none of them reach the game.
        if (rule.minFields > 0 && fields.size() < rule.minFields) {
            Report(where + " has " + std::to_string(fields.size()) + " fields and is dropped (needs " +
                   std::to_string(rule.minFields) + ")");
            continue;
        }
        // With 5 columns a record needs 6 fields, the key included. Going on with fewer would read
        // past the end of the fields in the loop below.
        if (fields.size() < columns.size() + 1) continue;  // the loader reports short records itself
        for (size_t c = 0; c < columns.size(); ++c) {
            const TableRule::Column& column = columns[c];
            const std::string& cell = fields[c + 1];
            if (column.kind == ColumnKind::Unused) continue;
            const std::string at = where + " column " + column.name + ": ";
            if (const std::string bytes = ByteProblem(cell); !bytes.empty()) Report(at + "the cell " + bytes);
            // Comes before the empty-cell exit below, because an empty cell is the very thing it
            // looks for.
            CheckNeededCell(resource, fields[0], column.name, cell, at);
            // Elsewhere an empty cell is acceptable, so the type tests apply to filled cells.
            if (cell.empty()) continue;
            // Stays true for the kinds that do not set it, Reference and Text, so they bypass the
            // common message after the switch; Reference reports its own problem.
            bool parses = true;
            const char* expected = "";
            switch (column.kind) {
            case ColumnKind::Int:
                parses = Parse::Int(cell).has_value(), expected = "an int";
                break;
            case ColumnKind::Float:
                parses = ConfigField::IsDecimal(cell), expected = "a float";
                // Such a cell is a well-formed number, so the syntax test passes, yet a float ends
                // at about 3.4e38 and anything well beyond that turns into infinity.
                if (parses && std::isinf(ConfigField::ToFloat(cell)))
                    Report(at + Quote(cell) + " is beyond the float range and reads as infinity");
                break;
            case ColumnKind::Bool:
                parses = Parse::Bool(cell).has_value(), expected = "true or false";
                break;
            case ColumnKind::Enum:
                parses = column.isMember(cell);
                // The wording follows what was written: an unknown number such as 99 is called not
                // "the number of a member", an unknown word not "a member name".
                expected = IsDecimalNumber(cell) ? "the number of a member" : "a member name";
                break;
            case ColumnKind::Reference:
                // Tests the shape of the key list alone: "3,,5" has an empty middle part and is
                // reported. Whether the keys lead to rows is not decided here.
                if (std::ranges::any_of(Strings::Split(cell, ','),
                                        [](const std::string& p) { return p.empty(); }))
                    Report(at + "empty key part in " + Quote(cell));
                break;
            case ColumnKind::Text:
                // The use is noted and looked up later, in CheckTextKeys, which can name all the
                // language tables that lack the key in a single line. The string table is left
                // out, as its cells are the texts themselves.
                if (rule.table != "StringTemplate" && IsTextKey(cell))
                    mTextKeyUses.push_back({where + " column " + column.name, cell});
                break;
            case ColumnKind::Unused:
                break;
            }
            if (!parses) Report(at + Quote(cell) + " is not " + expected);
        }
    }
}

void TableChecker::CheckNeededCell(const std::string& resource, const std::string& key,
                                   const std::string& column, const std::string& cell,
                                   const std::string& at) {
    if (!cell.empty() || resource != "SoundTemplate") return;
    // Every sound plays a clip; music (keys from 2000) plays at its row's volume, and an empty
    // volume reads as silence.
    if (column == "ClipPath") Report(at + "empty; the sound plays nothing");
    if (column == "volume" && Strings::StartsWith(key, "2")) Report(at + "empty; the music would be silent");
}

// Runs once per language pass on the rows just parsed. The resource name is passed in so that
// problems in the announcement table name the variant that holds them; problems in shared tables
// give identical lines in each pass and collapse in Report.
void TableChecker::CheckPassInvariants(const std::string& combKillResource) {
    for (const auto& main : MainTemplate::Lis()) {
        const std::string where = "MainTemplate row " + Quote(main->key) + ": ";
        if (!main->constant) Report(where + "no constant row");
        if (!main->themes) Report(where + "no theme list row");
        if (!main->activityChallenge) Report(where + "no challenge row");
    }
    for (const auto& challenge : ActivityChallengeTemplate::Lis()) {
        const size_t rewards = challenge->rewardsList.size();
        if (rewards < 9)
            Report("ActivityChallengeTemplate row " + Quote(challenge->key) + ": rewards has " +
                   std::to_string(rewards) + " entries, the challenge reads nine");
    }
    for (const auto& level : LevelTemplate::Lis()) {
        // A list can hold null entries, so its size proves nothing. Here and in the other list
        // checks, a list made up of nulls counts as empty.
        const bool hasBoss = std::ranges::any_of(level->bossList, [](const auto& b) { return b != nullptr; });
        if (level->type == LevelType::boss && !hasBoss)
            Report("LevelTemplate row " + Quote(level->key) + ": a boss level without a boss");
    }
    // Paths the world and the sound player load by resource path must name a file the store reads.
    auto checkPath = [this](const std::string& where, const std::string& path,
                            std::initializer_list<const char*> extensions) {
        // An empty path passes without a word; where a path is required, the caller reports its
        // absence itself, as the boss loop does.
        if (path.empty()) return;
        // Tables may write paths with backslashes, which are not separators on every platform, so
        // they are turned into slashes before the file test.
        const std::string normal = Strings::Replace(path, "\\", "/");
        // One matching extension is enough: a clip may exist as .wav or as .ogg. Table paths carry
        // no extension of their own.
        for (const char* ext : extensions)
            if (std::filesystem::is_regular_file(mResources / (normal + ext))) return;
        Report(where + Quote(path) + " names no resource file");
    };
    for (const auto& level : LevelTemplate::Lis())
        checkPath("LevelTemplate row " + Quote(level->key) + ": curvedMap ", level->curvedMap, {".png"});
    // The boss divides by its hit points and reads its phases by index; a row without either
    // cannot fight.
    for (const auto& boss : BossTemplate::Lis()) {
        const std::string where = "BossTemplate row " + Quote(boss->key) + ": ";
        checkPath(where + "prefabPath ", boss->prefabPath, {".template.json"});
        if (boss->prefabPath.empty()) Report(where + "no prefabPath");
        if (boss->maxHP < 1) Report(where + "maxHP " + std::to_string(boss->maxHP) + ", below 1");
        if (std::ranges::none_of(boss->attributeList, [](const auto& a) { return a != nullptr; }))
            Report(where + "no phase rows");
    }
    for (const auto& phase : BossAttributeTemplate::Lis()) {
        const std::string where = "BossAttributeTemplate row " + Quote(phase->key) + ": ";
        if (phase->attackMinComb < 1)
            Report(where + "attackMinComb " + std::to_string(phase->attackMinComb) + ", below 1");
        // Equal limits are allowed: 3 and 3 passes, while a minimum of 3 with a maximum of 2 is
        // reported.
        if (phase->attackMaxComb < phase->attackMinComb)
            Report(where + "attackMaxComb " + std::to_string(phase->attackMaxComb) + " below attackMinComb " +
                   std::to_string(phase->attackMinComb));
        // The empty case has to be caught here. Once the folder is put in front, the path is no
        // longer empty and checkPath would report the bare folder as a missing file.
        if (!phase->triggerEffect.empty())
            checkPath(where + "triggerEffect ", "Effect/ITO/" + phase->triggerEffect, {".template.json"});
    }
    for (const auto& theme : ThemeTemplate::Lis())
        checkPath("ThemeTemplate row " + Quote(theme->key) + ": skybox ", theme->skybox, {".material.json"});
    for (const auto& sound : SoundTemplate::Lis())
        checkPath("SoundTemplate row " + Quote(sound->key) + ": ClipPath ", sound->ClipPath,
                  {".wav", ".ogg"});
    // The data rules the game relies on without checking them itself.
    for (const auto& ring : ThemeListTemplate::Lis()) {
        // Pointers to the four lists avoid copying them, and the name beside each one lets the
        // message point at the column to correct.
        const std::pair<const char*, const std::vector<std::shared_ptr<ThemeTemplate>>*> editions[] = {
            {"iOS_inland", &ring->iOS_inlandList},
            {"iOS_oversea", &ring->iOS_overseaList},
            {"Android_inland", &ring->Android_inlandList},
            {"Android_oversea", &ring->Android_overseaList}};
        for (const auto& [column, themes] : editions)
            if (std::ranges::none_of(*themes, [](const auto& t) { return t != nullptr; }))
                Report("ThemeListTemplate row " + Quote(ring->key) + " column " + column +
                       ": a theme ring with no themes");
    }
    for (const auto& theme : ThemeTemplate::Lis())
        if (std::ranges::none_of(theme->levelList, [](const auto& l) { return l != nullptr; }))
            Report("ThemeTemplate row " + Quote(theme->key) + ": a theme with no levels");
    for (const auto& challenge : ActivityChallengeTemplate::Lis())
        if (std::ranges::none_of(challenge->themeList, [](const auto& t) { return t != nullptr; }))
            Report("ActivityChallengeTemplate row " + Quote(challenge->key) + ": a challenge with no theme");
    if (SigninTemplate::Lis().empty()) Report("SigninTemplate: no rows, so the sign-in calendar has no days");
    // The vehicle instantiates these as object templates; a bare effect name only shows in a race.
    for (const auto& motorcycle : MotorcycleTemplate::Lis()) {
        const std::string where = "MotorcycleTemplate row " + Quote(motorcycle->key) + ": ";
        checkPath(where + "tireTrace ", motorcycle->tireTrace, {".template.json"});
        checkPath(where + "trailEffect ", motorcycle->trailEffect, {".template.json"});
        checkPath(where + "prefabPath ", motorcycle->prefabPath, {".template.json"});
    }
    // A missing hat or weapon model only shows when a rider wears it.
    for (const auto& hat : HatTemplate::Lis())
        checkPath("HatTemplate row " + Quote(hat->key) + ": prefabPath ", hat->prefabPath,
                  {".template.json"});
    for (const auto& weapon : WeaponTemplate::Lis())
        checkPath("WeaponTemplate row " + Quote(weapon->key) + ": prefabPath ", weapon->prefabPath,
                  {".template.json"});
    // A replacement weapon whose legacy model has no calibration only fails once it is equipped.
    {
        // Read straight from disk, not through ReadText: this is a JSON asset rather than a table,
        // and it must not end up among the raw texts that Run checks.
        std::ifstream file(mResources / (std::string(WeaponCalibration::sAssetPath) + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        const WeaponCalibration::Definition calibration = WeaponCalibration::Parse(text.str());
        for (const auto& weapon : WeaponTemplate::Lis()) {
            const auto legacy = Player1WeaponPose::LegacyPath(weapon->prefabPath);
            // Weapons for which LegacyPath gives no path need no calibration entry.
            if (!legacy) continue;
            const bool found =
                std::ranges::any_of(calibration.entries, [&](const auto& e) { return e.path == *legacy; });
            if (!found)
                Report("WeaponTemplate row " + Quote(weapon->key) + ": legacy model " + Quote(*legacy) +
                       " has no entry in " + WeaponCalibration::sAssetPath);
        }
    }
    CheckShopInvariants();
    const size_t tasks = TaskTemplate::Lis().size();
    if (tasks < 3) Report("TaskTemplate: " + std::to_string(tasks) + " rows, the daily tasks take three");
    // A target below 1 is a task that can never complete (or one complete at 0/0).
    for (const auto& task : TaskTemplate::Lis())
        if (task->value < 1)
            Report("TaskTemplate row " + Quote(task->key) + ": target " + std::to_string(task->value) +
                   ", below 1");
    for (const auto& task : UrgentTaskTemplate::Lis())
        if (task->value < 1)
            Report("UrgentTaskTemplate row " + Quote(task->key) + ": target " + std::to_string(task->value) +
                   ", below 1");
    // A day with nothing would fall through to the motorcycle reward with no motorcycle.
    for (const auto& day : SigninTemplate::Lis())
        if (day->coinRewardCount < 1 && day->gemRewardCount < 1 && !day->weaponReward && !day->motorReward)
            Report("SigninTemplate row " + Quote(day->key) + ": pays nothing");
    // The challenge popup and the race's strip show exactly nine levels.
    for (const auto& main : MainTemplate::Lis()) {
        // A missing challenge row has already been reported at the top of this function; the test
        // here keeps the code below from following a null pointer.
        if (!main->activityChallenge || !main->activityChallenge->theme) continue;
        const auto& theme = main->activityChallenge->theme;
        const size_t levels = theme->levelList.size();
        // The count must match exactly, so a theme with eight levels and one with ten are both
        // reported.
        if (levels != 9)
            Report("MainTemplate row " + Quote(main->key) + ": challenge theme " + Quote(theme->key) +
                   " has " + std::to_string(levels) + " levels, the challenge shows nine");
    }
    const auto combos = CombKillTemplate::Lis();
    if (combos.empty()) Report(combKillResource + ": no rows, a combo needs at least one announcement");
    for (const auto& combo : combos)
        if (!combo->soundKey.empty() && !SoundTemplate::Tem(combo->soundKey))
            Report(combKillResource + " row " + Quote(combo->key) + ": sound key " + Quote(combo->soundKey) +
                   " has no SoundTemplate row");
}

// Gathers weapons in two stages. Those in the shop and try-out lists are held to the shop and
// event-reward rules; after that the sign-in and rival weapons join them for the resource check.
// Moving the second stage up would demand shop data from weapons that are not shop items.
void TableChecker::CheckShopInvariants() {
    // The shop model indexes attribute rows by level and tracks the quality row's level.
    auto checkItem = [this](const std::string& where, bool hasAttributes, bool hasQuality) {
        if (!hasAttributes) Report(where + "a shop item without attribute rows");
        if (!hasQuality) Report(where + "a shop item without a quality row");
    };
    auto present = [](const auto& list) {
        return std::ranges::any_of(list, [](const auto& r) { return r != nullptr; });
    };
    // Starts from the catalog's visible keys and adds the legacy keys that the shop lists mention.
    // As a set it names a motorcycle once, however many lists contain it.
    std::set<std::string> motorcycles(MotorcycleCatalog::VisibleKeys.begin(),
                                      MotorcycleCatalog::VisibleKeys.end());
    std::vector<std::shared_ptr<WeaponTemplate>> reachable;  // every weapon a rider may be given
    for (const auto& main : MainTemplate::Lis()) {
        const std::string where = "MainTemplate row " + Quote(main->key) + ": ";
        for (const auto& row : main->Shop_MotorcycleList)
            if (row && MotorcycleCatalog::IsLegacyShopKey(row->key)) motorcycles.insert(row->key);
        // Belongs to one MainTemplate row: the same weapon may appear in the shops of two rows,
        // but not twice in one.
        std::set<std::string> shop;
        for (const auto& weapon : main->Shop_WeaponList) {
            if (!weapon) continue;
            if (!shop.insert(weapon->key).second)
                Report(where + "Shop_Weapon lists " + Quote(weapon->key) + " twice");
            // A repeated weapon is added again; the loops that use this list filter by key, so the
            // repeat does no harm.
            reachable.push_back(weapon);
        }
        // Must follow the shop loop, which fills the set that try-out weapons are looked up in.
        for (const auto& weapon : main->TrialWeaponList) {
            if (!weapon) continue;
            if (!shop.contains(weapon->key))
                Report(where + "try-out weapon " + Quote(weapon->key) + " is not in its Shop_Weapon");
            reachable.push_back(weapon);
        }
    }
    // A key without a row is passed over here, as there is no item to examine.
    for (const std::string& key : motorcycles)
        if (const auto row = MotorcycleTemplate::Find(key))
            checkItem("MotorcycleTemplate row " + Quote(key) + ": ", present(row->attributeList),
                      row->quality != nullptr);
    std::set<std::string> items;
    for (const auto& weapon : reachable)
        if (items.insert(weapon->key).second)
            checkItem("WeaponTemplate row " + Quote(weapon->key) + ": ", present(weapon->attributeList),
                      weapon->quality != nullptr);
    // The lambda is called on the spot, and the type of the vector it returns selects the template
    // instance. Rows are gathered without repeats, so each item enters the video count comparison
    // once.
    CheckEventRewards("MotorcycleTemplate", [&] {
        std::vector<std::shared_ptr<MotorcycleTemplate>> rows;
        for (const std::string& key : motorcycles)
            if (auto row = MotorcycleTemplate::Find(key)) rows.push_back(std::move(row));
        return rows;
    }());
    CheckEventRewards("WeaponTemplate", [&] {
        std::vector<std::shared_ptr<WeaponTemplate>> rows;
        std::set<std::string> seen;
        for (const auto& weapon : reachable)
            if (seen.insert(weapon->key).second) rows.push_back(weapon);
        return rows;
    }());
    // From here on the list serves the resource check alone. Sign-in rewards and rivals' weapons
    // also have to load their models, even if no shop lists them.
    for (const auto& signin : SigninTemplate::Lis())
        for (const auto& weapon : signin->weaponRewardList)
            if (weapon) reachable.push_back(weapon);
    for (const auto& rival : AITemplate::Lis()) {
        // The pool is reported when it has no usable entry; the loop below then skips the nulls of
        // a partly filled pool.
        if (!present(rival->weaponList))
            Report("AITemplate row " + Quote(rival->key) + ": an empty rival weapon pool");
        for (const auto& weapon : rival->weaponList)
            if (weapon) reachable.push_back(weapon);
    }

    // Every equip waits behind the readiness cover until these load: a gap is a locked screen.
    try {
        WeaponCatalog::CreateVisibleTemplates();  // the art the game gives the released weapons
    } catch (const std::exception&) {
        // A missing released row is reported with the named keys.
    }
    std::set<std::string> checked;
    for (const auto& weapon : reachable) {
        if (!checked.insert(weapon->key).second) continue;
        // The preview and the normal form are asked for separately, since a weapon can have its
        // resources in place for one and lack them for the other. The message says which form has
        // the gap.
        for (bool preview : {false, true})
            for (const std::string& path : WeaponResources::Paths(weapon, preview))
                if (!std::filesystem::is_regular_file(mResources / (path + ".template.json")))
                    Report("WeaponTemplate row " + Quote(weapon->key) + ": " + (preview ? "preview " : "") +
                           "resource " + Quote(path) + " names no object template");
    }
    // Covers every motorcycle row, not just those in the shop set. An empty brush name is accepted
    // and needs no file.
    for (const auto& motorcycle : MotorcycleTemplate::Lis())
        if (!motorcycle->stampBrush.empty() &&
            !std::filesystem::is_regular_file(mResources / ("Brush/" + motorcycle->stampBrush + ".png")))
            Report("MotorcycleTemplate row " + Quote(motorcycle->key) + ": stampBrush " +
                   Quote(motorcycle->stampBrush) + " has no brush texture under Brush/");
}

// Works on whatever row type has a key, activityGet, getGemPrice and getAdsTimes, so motorcycles
// and weapons share the rules. Each kind is passed in its own call because its video counts are
// compared among themselves.
template <class Row>
void TableChecker::CheckEventRewards(const std::string& table,
                                     const std::vector<std::shared_ptr<Row>>& rows) {
    // An item with neither a gem price nor a video count is owned from the start, so an event
    // that grants it gives nothing. One video counter per kind grants every item whose count it
    // reaches, so an event reward's count stays above every other item's; and a gem price would
    // light the shop's buy alert for an item the shop never sells.
    int otherVideos = 0;
    // The highest count among ordinary items is needed before the first reward can be judged,
    // hence two loops. With ordinary counts of 3, 8 and 5 the limit is 8: a reward at 8 is
    // reported, one at 9 passes. With no ordinary videos the limit stays 0.
    for (const auto& row : rows)
        if (!row->activityGet) otherVideos = std::max(otherVideos, row->getAdsTimes);
    for (const auto& row : rows) {
        if (!row->activityGet) continue;
        const std::string where = table + " row " + Quote(row->key) + ": ";
        // One problem is reported per row, in this order, so a reward with both a gem price and a
        // low video count shows the price first and the count once the price is gone.
        if (row->getGemPrice > 0)
            Report(where + "an event reward with a gem price, which the shop's buy alert would offer");
        else if (row->getAdsTimes < 1)
            Report(where + "an event reward owned from the start: it needs a video count");
        else if (row->getAdsTimes <= otherVideos)
            Report(where + "an event reward that videos for other items grant: its video count " +
                   std::to_string(row->getAdsTimes) + " is not above " + std::to_string(otherVideos));
    }
}

// Looks for the keys listed in TableRules::NamedKeys. For a language table the search covers each
// variant that was loaded, so a key present in one language and absent in another is still found
// out.
void TableChecker::CheckNamedKeys() {
    for (const auto& [table, keys] : TableRules::NamedKeys()) {
        for (const auto& [resource, present] : mTableKeys) {
            if (TableOfResource(resource) != table || mMissing.count(resource)) continue;
            for (const std::string& key : keys)
                if (std::ranges::find(present, key) == present.end())
                    Report(resource + ": named key " + Quote(key) + " missing");
        }
    }
}

void TableChecker::CheckTextKeys() {
    // Writes one line per use that names all the string tables without the key, instead of one
    // line per language. A string table with no file is left out of the comparison.
    for (const TextKeyUse& use : mTextKeyUses) {
        std::vector<std::string> missing;
        for (const auto& [resource, present] : mTableKeys)
            if (TableOfResource(resource) == "StringTemplate" && !mMissing.count(resource) &&
                std::ranges::find(present, use.key) == present.end())
                missing.push_back(resource);
        if (!missing.empty())
            Report(use.where + ": text key " + Quote(use.key) + " missing from " +
                   Strings::Join(", ", missing));
    }
}

// Compares a language variant with its plain table in both directions. With plain keys 1, 2, 3 and
// variant keys 1, 3, 4, it reports 2 as missing and 4 as not in the plain table.
void TableChecker::CheckVariants(const std::string& plain, std::string_view prefix) {
    const auto base = mTableKeys.find(plain);
    // Without the plain table there is nothing to measure the variants against.
    if (base == mTableKeys.end()) return;
    const std::set<std::string> expected(base->second.begin(), base->second.end());
    for (const auto& [resource, keys] : mTableKeys) {
        // The prefix ends in an underscore, which keeps the plain table from being compared with
        // itself.
        if (!Strings::StartsWith(resource, prefix) || mMissing.count(resource)) continue;
        const std::set<std::string> actual(keys.begin(), keys.end());
        for (const std::string& key : expected)
            if (!actual.count(key)) Report(resource + ": key " + Quote(key) + " of " + plain + " missing");
        for (const std::string& key : actual)
            if (!expected.count(key)) Report(resource + ": key " + Quote(key) + " not in " + plain);
    }
}
