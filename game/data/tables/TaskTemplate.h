#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"
#include "game/data/tables/TableEnums.h"

/// The pool of daily tasks, read three at a time in file order.
class TaskTemplate : public ConfigTable<TaskTemplate> {
public:
    static constexpr std::string_view sTableName = "TaskTemplate";

    std::string description;
    int gemRewardCount = 0;
    TaskType type = TaskType::None;
    int value = 0;

    static const std::vector<ConfigColumn<TaskTemplate>>& Columns();
};
