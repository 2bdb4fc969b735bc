#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// What the checker knows of each configuration table beyond the game's own
/// loader: the kind of every column (the loader converts silently, so a cell
/// that does not parse is only visible here) and the row keys the game names.
struct TableRule {
    std::string_view table;
    /// Records with fewer fields are dropped without a message; 0 when the table has no such rule.
    size_t minFields = 0;
    /// One letter per column in field order: S text, I int, F float, B bool,
    /// E enumeration, R reference, U unused.
    std::string kinds;
    /// One parse test per 'E' column, in order: true when the cell names a member or a number.
    std::vector<std::function<bool(const std::string&)>> enums;
    /// The game's column names in field order ("" for unused columns).
    std::function<std::vector<std::string>()> columnNames;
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
