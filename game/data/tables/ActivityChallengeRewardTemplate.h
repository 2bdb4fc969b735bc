/*
 * Declares the row type for challenge rewards, which pairs a reference to a motorcycle with a gem
 * amount.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

// A forward declaration is enough for the shared_ptr members; the .cpp includes the full type.
class MotorcycleTemplate;

/// The reward of one challenge level.
class ActivityChallengeRewardTemplate : public ConfigTable<ActivityChallengeRewardTemplate> {
public:
    static constexpr std::string_view sTableName = "ActivityChallengeRewardTemplate";

    std::vector<std::shared_ptr<MotorcycleTemplate>> motorList;
    std::shared_ptr<MotorcycleTemplate> motor;
    int gemReward = 0;

    static const std::vector<ConfigColumn<ActivityChallengeRewardTemplate>>& Columns();
};
