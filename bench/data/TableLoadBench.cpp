// Loading all 25 configuration tables: the loader hands each text over and every table parses
// its rows (field conversions, references, row objects). The floor does the same work plainly:
// it splits the same texts into records and fields and converts each field to its column's kind
// into plain structs, so the ratio is the loader's own overhead. Both read the texts from
// memory, so disk speed is out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Parse.h"

#include "engine/core/World.h"
#include "game/data/ConfigColumn.h"
#include "game/data/ConfigManager.h"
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
#include "support/RatioReporter.h"

namespace {

// The one store of texts: the loader's text source fills it and the floor walks it, so both work
// on the same bytes.
std::map<std::string, std::string>& Texts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

// Binary mode keeps line ends as stored, which matters because the record separator includes a
// newline. A file that cannot be opened gives an empty text.
std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(MOTOBRAWL_SOURCE_DIR) + "/assets/Resources/" + name + ".txt",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The texts the loader asks for in the game's language, read once before timing.
void PrepareTexts() {
    // Both benchmarks call this. Once the store holds texts it returns at once, so the language
    // handler is not added a second time.
    if (!Texts().empty()) return;
    ConfigManager::onLanguageConvert.Add([](const std::string&) { return std::string("chinese"); });
    ConfigManager::SetTextSource([](const std::string& name) -> std::optional<std::string> {
        // try_emplace adds an entry only for a new name, and only then is the file read; a
        // repeated request is answered from memory.
        auto [it, added] = Texts().try_emplace(name);
        if (added) it->second = ReadAsset(name);
        return it->second;
    });
    ConfigManager::Reset();
}

// Asks each table for its dictionary and adds up the row counts, so that every result is used. A
// table added here needs an entry in TableKinds as well: its text lands in the shared store, and
// the floor looks up the kinds of each text it finds there.
size_t ParseAll() {
    return ActivityChallengeRewardTemplate::Dic().size() + ActivityChallengeTemplate::Dic().size() +
           AITemplate::Dic().size() + BossAttributeTemplate::Dic().size() + BossTemplate::Dic().size() +
           CombKillTemplate::Dic().size() + ConstantTemplate::Dic().size() + HatTemplate::Dic().size() +
           LevelTemplate::Dic().size() + MainTemplate::Dic().size() + MessageTemplate::Dic().size() +
           MotorcycleAttributeTemplate::Dic().size() + MotorcycleTemplate::Dic().size() +
           QualityTemplate::Dic().size() + SigninTemplate::Dic().size() + SoundTemplate::Dic().size() +
           StringTemplate::Dic().size() + SuitTemplate::Dic().size() + TaskTemplate::Dic().size() +
           ThemeListTemplate::Dic().size() + ThemeTemplate::Dic().size() + UrgentTaskTemplate::Dic().size() +
           WeaponAttributeTemplate::Dic().size() + WeaponMotionTemplate::Dic().size() +
           WeaponTemplate::Dic().size();
}

void LoadAndParseAllTables(benchmark::State& state) {
    World world;
    PrepareTexts();
    size_t rows = 0;
    for (auto _ : state) {
        // Comes first in each round, so that the Dic() calls load and parse again and do not hand
        // back the tables of the round before.
        ConfigManager::Reset();
        rows = ParseAll();
        benchmark::DoNotOptimize(rows);
    }
    // Reports the row total of the last round, which tells whether the tables were really filled.
    state.counters["rows"] = double(rows);
}
BENCHMARK(LoadAndParseAllTables)->Unit(benchmark::kMicrosecond);

// The kinds of every table's columns, from the game's own column lists.
template <class Row> std::pair<std::string, std::vector<ColumnKind>> KindsOf() {
    // Keeps the kinds in column order, because the floor pairs them with fields by position. The
    // row's key is not among them: the floor takes field 0 as the key and gives kinds[c] the field
    // c + 1.
    std::vector<ColumnKind> kinds;
    for (const auto& column : Row::Columns())
        kinds.push_back(column.kind);
    return {std::string(Row::sTableName), std::move(kinds)};
}

// Keyed by each row type's sTableName, which has to equal the part of the resource name before its
// first underscore, or the lookup in KindsOfResource fails.
const std::map<std::string, std::vector<ColumnKind>>& TableKinds() {
    static const std::map<std::string, std::vector<ColumnKind>> kinds = {
        KindsOf<ActivityChallengeRewardTemplate>(),
        KindsOf<ActivityChallengeTemplate>(),
        KindsOf<AITemplate>(),
        KindsOf<BossAttributeTemplate>(),
        KindsOf<BossTemplate>(),
        KindsOf<CombKillTemplate>(),
        KindsOf<ConstantTemplate>(),
        KindsOf<HatTemplate>(),
        KindsOf<LevelTemplate>(),
        KindsOf<MainTemplate>(),
        KindsOf<MessageTemplate>(),
        KindsOf<MotorcycleAttributeTemplate>(),
        KindsOf<MotorcycleTemplate>(),
        KindsOf<QualityTemplate>(),
        KindsOf<SigninTemplate>(),
        KindsOf<SoundTemplate>(),
        KindsOf<StringTemplate>(),
        KindsOf<SuitTemplate>(),
        KindsOf<TaskTemplate>(),
        KindsOf<ThemeListTemplate>(),
        KindsOf<ThemeTemplate>(),
        KindsOf<UrgentTaskTemplate>(),
        KindsOf<WeaponAttributeTemplate>(),
        KindsOf<WeaponMotionTemplate>(),
        KindsOf<WeaponTemplate>(),
    };
    return kinds;
}

// A language variant's resource parses as its table.
const std::vector<ColumnKind>& KindsOfResource(const std::string& resource) {
    // Cuts at the first underscore: a resource named Words_chinese would give Words. Without an
    // underscore find returns npos and substr keeps the whole name. A name that has no table makes
    // at() throw std::out_of_range.
    const std::string table = resource.substr(0, resource.find('_'));
    return TableKinds().at(table);
}

// What a table holds, without the loader's machinery: each kind's values in one flat list,
// references as their key texts, each row a key and where its values start, and a plain key
// index.
struct PlainRow {
    std::string key;
    // The lengths of the table's lists when the row was added, so the row's first float is
    // floats[firstFloat]. firstReference is a position in referenceEnds, not in referenceKeys.
    uint32_t firstText, firstNumber, firstFloat, firstFlag, firstReference;
};

struct PlainTable {
    std::vector<PlainRow> rows;
    std::vector<std::string> texts;
    std::vector<int> numbers;  // ints and enumerations
    std::vector<float> floats;
    std::vector<char> flags;
    std::vector<std::string> referenceKeys;
    // Cell n's keys run from referenceEnds[n - 1], or 0 for the first cell, up to
    // referenceEnds[n]; two equal ends mean a cell without keys.
    std::vector<uint32_t> referenceEnds;  // one per reference cell: its keys end here
    std::unordered_map<std::string, size_t> index;
};

// Appends one cell to the list of its kind. A number or flag that does not parse still adds an
// entry (-1, 0 or false), because a row finds its cells by counting from its start position, and a
// skipped entry would shift the cells after it. A reference adds any number of keys but exactly
// one end; an unused column adds nothing.
void ConvertPlainly(PlainTable& table, ColumnKind kind, std::string_view field) {
    switch (kind) {
    case ColumnKind::Text:
        table.texts.emplace_back(field);
        break;
    case ColumnKind::Int:
    case ColumnKind::Enum:
        table.numbers.push_back(Parse::Int(field).value_or(-1));
        break;
    case ColumnKind::Float:
        table.floats.push_back(Parse::Float(field).value_or(0.0f));
        break;
    case ColumnKind::Bool:
        table.flags.push_back(Parse::Bool(field).value_or(false));
        break;
    case ColumnKind::Reference:
        // Splits at commas and drops empty pieces: "3,,7" gives the keys 3 and 7. min turns a
        // missing comma into the field's end, so the last piece needs no case of its own, and at
        // then passes the size and ends the loop. An empty field makes one pass and adds no key.
        for (size_t at = 0; at <= field.size();) {
            const size_t comma = std::min(field.find(',', at), field.size());
            if (comma > at) table.referenceKeys.emplace_back(field.substr(at, comma - at));
            at = comma + 1;
        }
        table.referenceEnds.push_back(uint32_t(table.referenceKeys.size()));
        break;
    case ColumnKind::Unused:
        break;
    }
}

void PlainLoadFloor(benchmark::State& state) {
    World world;
    PrepareTexts();
    for (auto _ : state) {
        // Built anew each round, so the floor's allocations are timed along with its parsing.
        std::vector<PlainTable> tables;
        for (const auto& [name, owned] : Texts()) {
            const std::vector<ColumnKind>& kinds = KindsOfResource(name);
            // This reference holds only until the next emplace_back may move the tables, so it
            // must not be kept beyond this pass.
            PlainTable& table = tables.emplace_back();
            const std::string text = owned;  // the loader also takes its own copy
            // All the views below point into text, so it has to outlive them; what the table keeps
            // is copied out as strings or numbers.
            std::string_view rest = text;
            std::vector<std::string_view> fields;
            while (!rest.empty()) {
                // The separator is four characters with its newline, hence the + 4. A last record
                // without one takes all that is left, and the empty rest ends the loop.
                const size_t end = rest.find("%-%\n");
                const std::string_view record = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 4);
                fields.clear();
                for (size_t at = 0;;) {
                    // The field is pushed before the check for the end, so a record with n
                    // separators gives n + 1 fields, empty ones included: "7%^%%^%a" becomes 7, an
                    // empty field and a.
                    const size_t sep = record.find("%^%", at);
                    fields.push_back(record.substr(at, sep == std::string_view::npos ? sep : sep - at));
                    if (sep == std::string_view::npos) break;
                    at = sep + 3;
                }
                // A usable record has a key and one field per column, so three columns need four
                // fields. Shorter records are skipped whole, and fields beyond the last column are
                // ignored.
                if (fields.size() < kinds.size() + 1) continue;
                // Has to run before the cells are converted: it notes the list lengths as they
                // stand, which is where this row's values will start.
                table.rows.push_back({std::string(fields[0]), uint32_t(table.texts.size()),
                                      uint32_t(table.numbers.size()), uint32_t(table.floats.size()),
                                      uint32_t(table.flags.size()), uint32_t(table.referenceEnds.size())});
                for (size_t c = 0; c < kinds.size(); ++c)
                    ConvertPlainly(table, kinds[c], fields[c + 1]);
                // emplace keeps the first row of a repeated key; a later one stays in rows but is
                // not indexed.
                table.index.emplace(table.rows.back().key, table.rows.size() - 1);
            }
        }
        benchmark::DoNotOptimize(tables.data());
    }
}
BENCHMARK(PlainLoadFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

// The first name is the measured benchmark and the second its floor; both have to match the
// registered function names.
int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"table_load", "LoadAndParseAllTables", "PlainLoadFloor"}});
}
