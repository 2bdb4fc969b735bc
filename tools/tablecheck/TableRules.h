#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigColumn.h"

/// What the checker knows of each configuration table beyond the game's own
/// loader: its columns as the game declares them (the loader converts silently,
/// so a cell that does not parse is only visible here) and the row keys the game names.
struct TableRule {
    struct Column {
        std::string name;  // "" for a column the game never reads
        ColumnKind kind;
        std::function<bool(std::string_view)> isMember;  // enumeration columns only
    };

    std::string_view table;
    /// Records with fewer fields are dropped without a message; 0 when the table has no such rule.
    size_t minFields = 0;
    /// The game's own column list, in field order.
    std::vector<Column> columns;
    /// Parses the table through its own lookups.
    std::function<void()> parse;
    /// The row keys in file order, parsing first.
    std::function<std::vector<std::string>()> keys;
};

class TableRules {
public:
    /// Every table, in the loader's order.
    static const std::vector<TableRule>& All();
    /// The rule of a table by its class name; null for an unknown name.
    static const TableRule* Find(std::string_view table);
    /// Row keys the game looks up by name, per table (text keys under "StringTemplate").
    static const std::vector<std::pair<std::string_view, std::vector<std::string>>>& NamedKeys();
};
