#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct TableRule;

/// Loads every configuration table in every language variant through the game's
/// own loader, from <assets>/Resources/<name>.txt, and lists what is wrong with
/// the data: one line per problem, naming the table (or variant) and the record.
class TableChecker {
public:
    explicit TableChecker(std::filesystem::path assetsDir);

    /// Every problem in a stable order; empty when the tables pass.
    std::vector<std::string> Run();

private:
    struct TextKeyUse {
        std::string where;  // table, record and column
        std::string key;
    };

    std::optional<std::string> ReadText(const std::string& resource);
    void Report(std::string line);
    void LoadPass(const std::string& language);
    void CheckRecords(const std::string& resource, const TableRule& rule, const std::string& raw);
    void CheckNeededCell(const std::string& resource, const std::string& key, const std::string& column,
                         const std::string& cell, const std::string& at);
    void CheckPassInvariants(const std::string& combKillResource);
    /// The shop's and the weapons' data rules: lists, item rows, rival pools, resources, brushes.
    void CheckShopInvariants();
    /// Event-only shop items: not owned before their event, never granted by others' videos.
    template <class Row>
    void CheckEventRewards(const std::string& table, const std::vector<std::shared_ptr<Row>>& rows);
    void CheckNamedKeys();
    void CheckTextKeys();
    void CheckVariants(const std::string& plain, std::string_view prefix);

    std::filesystem::path mResources;
    std::map<std::string, std::string> mRawTexts;                // resource -> text as stored
    std::map<std::string, std::vector<std::string>> mTableKeys;  // resource -> row keys as parsed
    std::set<std::string> mMissing;  // reported once by the loader; their empty rows say nothing more
    std::vector<TextKeyUse> mTextKeyUses;
    std::vector<std::string> mProblems;
    std::set<std::string> mSeen;  // the passes load the same tables again; report each problem once
};
