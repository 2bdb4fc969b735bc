/*
 * Declares the level row, which ThemeTemplate refers to and which refers on to urgent task, AI and
 * boss rows.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"
#include "game/data/tables/TableEnums.h"

class AITemplate;
class BossTemplate;
class UrgentTaskTemplate;

/// One level.
class LevelTemplate : public ConfigTable<LevelTemplate> {
public:
    static constexpr std::string_view sTableName = "LevelTemplate";

    LevelType type = LevelType::None;
    // None (-1) means nothing was assigned and differs from RecommendType::empty (0), which a
    // table can name.
    RecommendType recommend = RecommendType::None;
    int gemReward = 0;
    std::string tips;
    std::vector<std::shared_ptr<UrgentTaskTemplate>> urgentTaskList;
    std::shared_ptr<UrgentTaskTemplate> urgentTask;
    std::string curvedMap;
    std::string resPath;
    std::vector<std::shared_ptr<AITemplate>> aiList;
    std::shared_ptr<AITemplate> ai;
    // The list and the single pointer are bound to the same boss column; both are empty in a
    // default-built row.
    std::vector<std::shared_ptr<BossTemplate>> bossList;
    std::shared_ptr<BossTemplate> boss;

    static const std::vector<ConfigColumn<LevelTemplate>>& Columns();
};
