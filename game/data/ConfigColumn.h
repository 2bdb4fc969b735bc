#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "game/data/TableEnum.h"

/// One column of a configuration table: its name and how a field of a record
/// lands in the row. Columns convert strictly in order, so reference columns
/// parse their target tables in that order.
template <class Row> struct ConfigColumn {
    std::string_view name;
    std::function<void(Row&, const std::string&)> read;
};

/// The field conversions of the table format, independent of the process locale.
namespace ConfigField {
/// Decimal with sign and surrounding blanks in the 32-bit range, else 0.
inline int ToInt(const std::string& field) {
    return Parse::Int(field).value_or(0);
}
/// Decimal with sign, "." point, "," groups, exponent and surrounding blanks, else 0.
inline float ToFloat(const std::string& field) {
    return Parse::Float(field).value_or(0.0f);
}
/// Only "true" in any letter case, blanks allowed; "1" is false.
inline bool ToBool(const std::string& field) {
    return Strings::EqualsIgnoreCase(Strings::Trim(field), "true");
}
/// A member name (exact case), a decimal number (member or not), or names
/// joined by commas OR-ed together; anything else is None (-1).
template <class E> E ToEnum(const std::string& field) {
    const std::string text = Strings::Trim(field);
    if (text.empty()) return E(-1);
    if (const auto n = Parse::Int(text)) return E(*n);
    int value = 0;
    for (const std::string& part : Strings::Split(text, ',')) {
        const int member = TableEnum<E>::IndexOf(Strings::Trim(part));
        if (member < 0) return E(-1);
        value |= member;
    }
    return E(value);
}
}  // namespace ConfigField

namespace Col {
template <class Row> ConfigColumn<Row> Str(std::string_view name, std::string Row::*field) {
    return {name, [field](Row& r, const std::string& f) { r.*field = f; }};
}
template <class Row> ConfigColumn<Row> Int(std::string_view name, int Row::*field) {
    return {name, [field](Row& r, const std::string& f) { r.*field = ConfigField::ToInt(f); }};
}
template <class Row> ConfigColumn<Row> Float(std::string_view name, float Row::*field) {
    return {name, [field](Row& r, const std::string& f) { r.*field = ConfigField::ToFloat(f); }};
}
template <class Row> ConfigColumn<Row> Bool(std::string_view name, bool Row::*field) {
    return {name, [field](Row& r, const std::string& f) { r.*field = ConfigField::ToBool(f); }};
}
template <class Row, class E> ConfigColumn<Row> Enum(std::string_view name, E Row::*field) {
    return {name, [field](Row& r, const std::string& f) { r.*field = ConfigField::ToEnum<E>(f); }};
}
/// A column the game never reads: its field is read and dropped so later columns keep their positions.
template <class Row> ConfigColumn<Row> Unused() {
    return {"", [](Row&, const std::string&) {}};
}
/// Keys of rows of Target, split at ","; empty parts skipped, nothing trimmed.
/// Unknown keys stay as null entries, since readers pick entries by position.
template <class Row, class Target>
ConfigColumn<Row> Refs(std::string_view name, std::vector<std::shared_ptr<Target>> Row::*list,
                       std::shared_ptr<Target> Row::*first) {
    return {name, [name, list, first](Row& r, const std::string& f) {
                size_t start = 0;
                while (start <= f.size()) {
                    const size_t comma = f.find(',', start);
                    const size_t end = comma == std::string::npos ? f.size() : comma;
                    if (end > start) {
                        const std::string key = f.substr(start, end - start);
                        auto row = Target::Tem(key);
                        if (!row) Row::WarnUnknownReference(r.key, name, key);
                        (r.*list).push_back(std::move(row));
                    }
                    if (comma == std::string::npos) break;
                    start = comma + 1;
                }
                r.*first = (r.*list).empty() ? nullptr : (r.*list).front();
            }};
}
}  // namespace Col
