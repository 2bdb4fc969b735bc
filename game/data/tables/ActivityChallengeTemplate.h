/*
 * Declares the challenge row, a joint between theme rows, which lead on to levels, and reward
 * rows, which lead on to motorcycles.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

class ActivityChallengeRewardTemplate;
class ThemeTemplate;

/// The challenge event.
class ActivityChallengeTemplate : public ConfigTable<ActivityChallengeTemplate> {
public:
    static constexpr std::string_view sTableName = "ActivityChallengeTemplate";

    // The shared_ptr elements keep the reward rows alive while this row holds them.
    std::vector<std::shared_ptr<ActivityChallengeRewardTemplate>> rewardsList;
    std::shared_ptr<ActivityChallengeRewardTemplate> rewards;
    std::vector<std::shared_ptr<ThemeTemplate>> themeList;
    std::shared_ptr<ThemeTemplate> theme;

    static const std::vector<ConfigColumn<ActivityChallengeTemplate>>& Columns();
};
