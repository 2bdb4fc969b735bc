#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "game/data/TableEnum.h"

/// How a column's fields convert; the table checker reads it to know what a cell must look like.
enum class ColumnKind { Text, Int, Float, Bool, Enum, Reference, Unused };

/// One column of a configuration table: its name and how a field of a record
/// lands in the row. Columns convert strictly in order, so reference columns
/// parse their target tables in that order.
template <class Row> struct ConfigColumn {
    std::string_view name;  // "" for a column the game never reads
    ColumnKind kind = ColumnKind::Unused;
    std::function<void(Row&, std::string_view)> read;
    /// Enumeration columns only: true when the cell gives a member (None included).
    std::function<bool(std::string_view)> isMember;
};

/// The field conversions of the table format, independent of the process locale.
namespace ConfigField {
/// The field without the ASCII blanks around it, as the number and flag kinds read it.
inline std::string_view TrimBlanks(std::string_view field) {
    constexpr std::string_view sBlanks = " \t\n\r\f\v";
    const size_t first = field.find_first_not_of(sBlanks);
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(sBlanks) - first + 1);
}
/// Decimal with sign and surrounding blanks in the 32-bit range, else 0.
inline int ToInt(std::string_view field) {
    return Parse::Int(field).value_or(0);
}
/// True when the field is a decimal number: the general reader also takes the words
/// "NaN" and "Infinity", which a table must not smuggle into a row.
inline bool IsDecimal(std::string_view field) {
    return field.find_first_of("0123456789") != std::string_view::npos && Parse::Float(field).has_value();
}
/// Decimal with sign, "." point, "," groups, exponent and surrounding blanks, else 0. A decimal
/// beyond the float range reads as infinity.
inline float ToFloat(std::string_view field) {
    const auto value = Parse::Float(field);
    if (!value || field.find_first_of("0123456789") == std::string_view::npos) return 0.0f;
    return *value;
}
/// Only "true" in any letter case, blanks allowed; "1" is false.
inline bool ToBool(std::string_view field) {
    return Strings::EqualsIgnoreCase(TrimBlanks(field), "true");
}
/// A member name (exact case), a decimal number (member or not), or names
/// joined by commas OR-ed together; anything else is None (-1).
template <class E> E ToEnum(std::string_view field) {
    const std::string_view text = TrimBlanks(field);
    if (text.empty()) return E(-1);
    if (const int member = TableEnum<E>::IndexOf(text); member >= 0) return E(member);
    if (const auto n = Parse::Int(text)) return E(*n);
    int value = 0;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const int member = TableEnum<E>::IndexOf(TrimBlanks(text.substr(start, comma - start)));
        if (member < 0) return E(-1);
        value |= member;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return E(value);
}
/// True when the field gives a member of E or is "-1" (None) written out.
template <class E> bool IsEnumMember(std::string_view field) {
    const int value = int(ToEnum<E>(field));
    return (value >= 0 && value < int(TableEnumNames<E>::names.size())) || Parse::Int(field) == -1;
}
}  // namespace ConfigField

namespace Col {
template <class Row> ConfigColumn<Row> Str(std::string_view name, std::string Row::*field) {
    return {name, ColumnKind::Text, [field](Row& r, std::string_view f) { (r.*field).assign(f); }, {}};
}
template <class Row> ConfigColumn<Row> Int(std::string_view name, int Row::*field) {
    return {
        name, ColumnKind::Int, [field](Row& r, std::string_view f) { r.*field = ConfigField::ToInt(f); }, {}};
}
template <class Row> ConfigColumn<Row> Float(std::string_view name, float Row::*field) {
    return {name,
            ColumnKind::Float,
            [field](Row& r, std::string_view f) { r.*field = ConfigField::ToFloat(f); },
            {}};
}
template <class Row> ConfigColumn<Row> Bool(std::string_view name, bool Row::*field) {
    return {name,
            ColumnKind::Bool,
            [field](Row& r, std::string_view f) { r.*field = ConfigField::ToBool(f); },
            {}};
}
template <class Row, class E> ConfigColumn<Row> Enum(std::string_view name, E Row::*field) {
    return {name, ColumnKind::Enum,
            [field](Row& r, std::string_view f) { r.*field = ConfigField::ToEnum<E>(f); },
            [](std::string_view f) { return ConfigField::IsEnumMember<E>(f); }};
}
/// A column the game never reads: its field is read and dropped so later columns keep their positions.
template <class Row> ConfigColumn<Row> Unused() {
    return {"", ColumnKind::Unused, [](Row&, std::string_view) {}, {}};
}
/// Keys of rows of Target, split at ","; empty parts skipped, nothing trimmed.
/// Unknown keys stay as null entries, since readers pick entries by position.
template <class Row, class Target>
ConfigColumn<Row> Refs(std::string_view name, std::vector<std::shared_ptr<Target>> Row::*list,
                       std::shared_ptr<Target> Row::*first) {
    return {name,
            ColumnKind::Reference,
            [name, list, first](Row& r, std::string_view f) {
                size_t start = 0;
                while (start <= f.size()) {
                    const size_t comma = f.find(',', start);
                    const size_t end = comma == std::string_view::npos ? f.size() : comma;
                    if (end > start) {
                        const std::string_view key = f.substr(start, end - start);
                        auto row = Target::Find(key);
                        if (!row) Row::WarnUnknownReference(r.key, name, key);
                        (r.*list).push_back(std::move(row));
                    }
                    if (comma == std::string_view::npos) break;
                    start = comma + 1;
                }
                r.*first = (r.*list).empty() ? nullptr : (r.*list).front();
            },
            {}};
}
}  // namespace Col
