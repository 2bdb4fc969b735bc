/*
 * Declares an in-race task row, which LevelTemplate refers to through its urgentTask column.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"
#include "game/data/tables/TableEnums.h"

/// One in-race urgent task.
class UrgentTaskTemplate : public ConfigTable<UrgentTaskTemplate> {
public:
    static constexpr std::string_view sTableName = "UrgentTaskTemplate";

    std::string icon;
    std::string description;
    int gemRewardCount = 0;
    // Unset is -1, outside the values 0 to 5 that have names.
    UrgentTaskType type = UrgentTaskType::None;
    int value = 0;

    static const std::vector<ConfigColumn<UrgentTaskTemplate>>& Columns();
};
