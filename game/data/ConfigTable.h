#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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

    /// Hands the table its text; only the loader calls this.
    static void SetSerializeCsv(std::string text) {
        (void)sResetRegistered;
        sCSV = std::move(text);
        sInitialized = false;
    }

    static void WarnUnknownReference(const std::string& rowKey, std::string_view column,
                                     const std::string& key) {
        Log::Warning("[Config] {} row \"{}\" column {}: unknown key \"{}\"", Row::sTableName, rowKey, column,
                     key);
    }

    static inline ConfigRows<Row> msData;
    static inline std::string sCSV;
    static inline bool sInitialized = false;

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
};

template <class Row>
const bool ConfigTable<Row>::sResetRegistered = HostStatics::Add([] {
    msData.Clear();
    sCSV.clear();
    sInitialized = false;
});

template <class Row> void ConfigTable<Row>::Serialize() {
    if (sInitialized) return;
    ConfigManager::Initialize();
    (void)sResetRegistered;
    sInitialized = true;
    msData.Clear();

    const auto& columns = Row::Columns();
    const std::string& text = sCSV;
    size_t start = 0;
    size_t recordIndex = 0;
    static constexpr std::string_view sRecordEnd = "%-%\n";
    static constexpr std::string_view sFieldSep = "%^%";
    while (start < text.size()) {
        size_t end = text.find(sRecordEnd, start);
        if (end == std::string::npos) end = text.size();
        const std::string_view record(text.data() + start, end - start);
        start = end == text.size() ? end : end + sRecordEnd.size();
        if (record.empty()) continue;
        ++recordIndex;

        std::vector<std::string> fields;
        size_t f = 0;
        for (;;) {
            const size_t sep = record.find(sFieldSep, f);
            if (sep == std::string_view::npos) {
                fields.emplace_back(record.substr(f));
                break;
            }
            fields.emplace_back(record.substr(f, sep - f));
            f = sep + sFieldSep.size();
        }

        if constexpr (HasMinFields<Row>) {
            if (fields.size() < Row::sMinFields)
                continue;  // too short for this table: dropped as the format says
        }
        if (fields.size() < columns.size() + 1) {
            // The record would leave columns unset: skip it rather than hand out half a row.
            Log::Warning("[Config] {} record {} (key \"{}\") has {} fields, needs {}; skipped",
                         Row::sTableName, recordIndex, fields[0], fields.size(), columns.size() + 1);
            continue;
        }
        if (msData.ContainsKey(fields[0])) {
            Log::Warning("[Config] {} record {}: duplicate key \"{}\"; the first row is kept",
                         Row::sTableName, recordIndex, fields[0]);
            continue;
        }
        auto row = std::make_shared<Row>();
        row->key = fields[0];
        for (size_t c = 0; c < columns.size(); ++c)
            columns[c].read(*row, fields[c + 1]);
        const std::string rowKey = row->key;  // the row moves into the table below
        msData.TryAdd(rowKey, std::move(row));
    }
}
