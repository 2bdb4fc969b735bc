#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "game/data/ConfigColumn.h"
#include "game/data/ConfigManager.h"
#include "game/data/ConfigRows.h"
#include "game/data/TableEnum.h"

template <class Row>
concept HasMinFields = requires {
    { Row::sMinFields } -> std::convertible_to<size_t>;
};

/// The lookups and the parser shared by every configuration table. A row class
/// derives from ConfigTable<Itself>, declares its fields and
/// `static const std::vector<ConfigColumn<Row>>& Columns()` in field order,
/// and `static constexpr std::string_view sTableName`.
template <class Row> class ConfigTable {
public:
    using Ptr = std::shared_ptr<Row>;

    std::string key;

    /// The row whose key is the keys' texts joined with ":", or null.
    template <class K, class... Ks> static Ptr Tem(const K& first, const Ks&... rest) {
        Serialize();
        std::string joined = KeyText(first);
        ((joined += ':', joined += KeyText(rest)), ...);
        return msData.Find(joined);
    }

    /// The row with exactly this key, or null; the one-key `Tem` without building a key string.
    static Ptr Find(std::string_view key) {
        Serialize();
        return msData.Find(key);
    }

    /// Rows whose key continues the given key parts (each followed by ":"), in
    /// file order; with no keys, every row. A new list on every call.
    template <class... Ks> static std::vector<Ptr> Lis(const Ks&... keys) {
        Serialize();
        std::string prefix;
        ((prefix += KeyText(keys), prefix += ':'), ...);
        std::vector<Ptr> out;
        for (const Ptr& row : msData) {
            const std::string probe = row->key + ":";
            if (probe.compare(0, prefix.size(), prefix) == 0) out.push_back(row);
        }
        return out;
    }

    /// The table's own rows (live, not a copy).
    static ConfigRows<Row>& Dic() {
        Serialize();
        return msData;
    }

    /// Parses the text once per loader run.
    static void Serialize();

    /// Hands the table its text; only the loader calls this. `resource` names the text in
    /// messages, so a language variant's problem names that variant.
    static void SetSerializeCsv(std::string text, std::string_view resource = Row::sTableName) {
        (void)sResetRegistered;
        sCSV = std::move(text);
        sResource = resource;
        sInitialized = false;
    }

    /// Warns once per parse for each column and unknown key: a field that repeats one bad key
    /// a million times is one mistake, not a million lines of log.
    static void WarnUnknownReference(const std::string& rowKey, std::string_view column,
                                     std::string_view key) {
        std::string probe(column);
        probe += '\0';
        probe += key;
        if (!sWarnedReferences.insert(std::move(probe)).second) return;
        Log::Warning("[Config] {} row \"{}\" column {}: unknown key \"{}\" (its later uses in this column go "
                     "unreported)",
                     sResource, rowKey, column, key);
    }

    static inline ConfigRows<Row> msData;
    static inline std::string sCSV;
    static inline bool sInitialized = false;
    static inline std::string sResource{Row::sTableName};  // the text's resource name

private:
    template <class K> static std::string KeyText(const K& k) {
        if constexpr (std::is_enum_v<K>)
            return TableEnum<K>::Name(k);
        else if constexpr (std::is_integral_v<K>)
            return std::to_string(k);
        else
            return std::string(k);
    }

    static const bool sResetRegistered;  // a fresh host reads the table again

    static inline std::unordered_set<std::string> sWarnedReferences;  // column NUL key, per parse
};

template <class Row>
const bool ConfigTable<Row>::sResetRegistered = HostStatics::Add([] {
    msData.Clear();
    sCSV.clear();
    sResource = Row::sTableName;
    sWarnedReferences.clear();
    sInitialized = false;
});

template <class Row> void ConfigTable<Row>::Serialize() {
    if (sInitialized) return;
    ConfigManager::Initialize();
    (void)sResetRegistered;
    sInitialized = true;
    msData.Clear();
    sWarnedReferences.clear();

    const auto& columns = Row::Columns();
    const std::string& text = sCSV;
    static constexpr std::string_view sRecordEnd = "%-%\n";
    static constexpr std::string_view sFieldSep = "%^%";
    // One field list for the whole text: fields are views into it, copied only into the rows.
    std::vector<std::string_view> fields;
    fields.reserve(columns.size() + 2);
    size_t start = 0;
    size_t recordIndex = 0;
    while (start < text.size()) {
        size_t end = text.find(sRecordEnd, start);
        if (end == std::string::npos) end = text.size();
        const std::string_view record(text.data() + start, end - start);
        start = end == text.size() ? end : end + sRecordEnd.size();
        if (record.empty()) continue;
        ++recordIndex;

        fields.clear();
        for (size_t f = 0;;) {
            const size_t sep = record.find(sFieldSep, f);
            if (sep == std::string_view::npos) {
                fields.push_back(record.substr(f));
                break;
            }
            fields.push_back(record.substr(f, sep - f));
            f = sep + sFieldSep.size();
        }

        if constexpr (HasMinFields<Row>) {
            if (fields.size() < Row::sMinFields)
                continue;  // too short for this table: dropped as the format says
        }
        if (fields.size() < columns.size() + 1) {
            // The record would leave columns unset: skip it rather than hand out half a row.
            Log::Warning("[Config] {} record {} (key \"{}\") has {} fields, needs {}; skipped", sResource,
                         recordIndex, fields[0], fields.size(), columns.size() + 1);
            continue;
        }
        if (msData.ContainsKey(fields[0])) {
            Log::Warning("[Config] {} record {}: duplicate key \"{}\"; the first row is kept", sResource,
                         recordIndex, fields[0]);
            continue;
        }
        auto row = std::make_shared<Row>();
        row->key.assign(fields[0]);
        for (size_t c = 0; c < columns.size(); ++c)
            columns[c].read(*row, fields[c + 1]);
        std::string rowKey = row->key;  // the row moves into the table below
        msData.TryAdd(rowKey, std::move(row));
    }
}
