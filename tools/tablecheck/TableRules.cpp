/*
 * Builds two fixed lists: a checking rule for each row type, and the row keys that particular
 * tables are expected to hold. Each rule flattens a row type into plain data (table name, minimum
 * fields, columns) plus two functions that reach back to the type's static accessors, so a caller
 * can handle every table alike without knowing its type. Both lists are built on first use and
 * stay unchanged afterwards; lookup by table name searches the first.
 */
#include "tools/tablecheck/TableRules.h"

#include "game/data/ConfigColumn.h"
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
// Row must offer sTableName, Columns(), Dic() and Lis(), and its rows a key; sMinFields is
// optional.
template <class Row> TableRule Table() {
    TableRule rule;
    rule.table = Row::sTableName;
    // The branch is dropped at compile time for a Row that fails HasMinFields, so such a type
    // still compiles and its rule keeps the default minFields.
    if constexpr (HasMinFields<Row>) rule.minFields = Row::sMinFields;
    for (const auto& column : Row::Columns())
        rule.columns.push_back({std::string(column.name), column.kind, column.isMember});
    // Captures nothing: Row is fixed by the template, so building the rule does not call Dic().
    // The call is made for its effect alone, hence the discarded result.
    rule.parse = [] { (void)Row::Dic(); };
    // Keys come out in Lis() order with repeats kept, so a duplicated row key stays visible to the
    // caller.
    rule.keys = [] {
        std::vector<std::string> keys;
        for (const auto& row : Row::Lis())
            keys.push_back(row->key);
        return keys;
    };
    return rule;
}

// Both ends are included: Range(3009, 3018, "@") gives ten keys, "@3009" to "@3018". Numbers are
// not zero-padded, and first > last gives an empty list.
std::vector<std::string> Range(int first, int last, std::string_view prefix = "") {
    std::vector<std::string> keys;
    for (int k = first; k <= last; ++k)
        keys.push_back(std::string(prefix) + std::to_string(k));
    return keys;
}

// Joins the parts in the order given, without sorting or removing repeats.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
}  // namespace

const std::vector<TableRule>& TableRules::All() {
    // Being const and static, the vector never reallocates after it is built, so the pointers
    // handed out by Find stay valid. A table left out of this list cannot be found by name.
    static const std::vector<TableRule> rules = {
        Table<ActivityChallengeRewardTemplate>(),
        Table<ActivityChallengeTemplate>(),
        Table<AITemplate>(),
        Table<BossAttributeTemplate>(),
        Table<BossTemplate>(),
        Table<CombKillTemplate>(),
        Table<ConstantTemplate>(),
        Table<HatTemplate>(),
        Table<LevelTemplate>(),
        Table<MainTemplate>(),
        Table<MessageTemplate>(),
        Table<MotorcycleAttributeTemplate>(),
        Table<MotorcycleTemplate>(),
        Table<QualityTemplate>(),
        Table<SigninTemplate>(),
        Table<SoundTemplate>(),
        Table<StringTemplate>(),
        Table<SuitTemplate>(),
        Table<TaskTemplate>(),
        Table<ThemeListTemplate>(),
        Table<ThemeTemplate>(),
        Table<UrgentTaskTemplate>(),
        Table<WeaponAttributeTemplate>(),
        Table<WeaponMotionTemplate>(),
        Table<WeaponTemplate>(),
    };
    return rules;
}

// The match is exact and case-sensitive; null means no rule has that name, so check before
// dereferencing.
const TableRule* TableRules::Find(std::string_view table) {
    for (const TableRule& rule : All())
        if (rule.table == table) return &rule;
    return nullptr;
}

const std::vector<std::pair<std::string_view, std::vector<std::string>>>& TableRules::NamedKeys() {
    // Table names here are plain literals that the compiler does not tie to the row types, so they
    // must be kept equal to each type's sTableName. Ranges stand only for unbroken runs: "@8005"
    // is followed by Range(8009, 8020, "@"), which leaves "@8006" to "@8008" unlisted. Widening a
    // range across such a gap would add those keys to the list.
    static const std::vector<std::pair<std::string_view, std::vector<std::string>>> named = {
        // The channel rows the hub chooses between.
        {"MainTemplate", {"1001", "1005", "1008"}},
        // The reminders scheduled when the game loses focus.
        {"MessageTemplate", {"notify:nextday", "notify:thirdday", "notify:fourthday"}},
        // Sounds played by literal key.
        {"SoundTemplate", {"1001", "1003", "1004", "1005", "1007", "1008", "1009", "1010", "1012", "1013",
                           "1027", "1028", "1029", "1030", "1031", "1032", "1033", "1034", "2001", "2002"}},
        // The shop cannot be built without every released motorcycle and weapon.
        {"MotorcycleTemplate", Range(1001, 1010)},
        {"WeaponTemplate", Range(1001, 1008)},
        // Text keys named by the code and by interface nodes.
        {"StringTemplate",
         Concat({{"@2004", "@2005", "@2006", "@2008", "@2011", "@2012", "@2013", "@2014", "@2015", "@2017",
                  "@2018", "@2019", "@2020", "@2021", "@2022", "@2023", "@3001", "@3005", "@3008"},
                 Range(3009, 3018, "@"),
                 {"@3022", "@3023", "@3024", "@3025", "@3026", "@3027", "@3028", "@3029"},
                 Range(5001, 5005, "@"),
                 Range(6001, 6006, "@"),
                 {"@7001", "@7008", "@7025", "@7027", "@7028", "@7033", "@7034", "@7509", "@7510", "@8001",
                  "@8004", "@8005"},
                 Range(8009, 8020, "@"),
                 {"@10001", "@12001", "@12002", "@12004", "@12005", "@12007", "@13002", "@13006", "@13008"},
                 Range(14001, 14004, "@"),
                 {"@17001", "@17002", "@17004", "@17005", "@18004", "@19001", "@20002",
                  "@21001", "@21002", "@21003", "@22001", "@22002", "@22003", "@22006",
                  "@22009", "@22010", "@22011", "@22012", "@22013", "@22014"},
                 Range(23001, 23005, "@"),
                 Range(25001, 25004, "@"),
                 {"@26001", "@26005", "@26010", "@26012", "@26013"},
                 Range(26014, 26023, "@"),
                 {"@26025", "@26026", "@26028", "@26030", "@26031", "@26033", "@26034",
                  "@26035", "@26036", "@30001", "@30002", "@30003", "@30004", "@30006",
                  "@30007", "@30008", "@30009", "@30011", "@30012", "@30013", "@110001"}})},
    };
    return named;
}
