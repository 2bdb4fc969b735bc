/*
 * Declares a sign-in day whose four kinds of reward sit side by side as separate members, so the
 * type itself lets a day carry several at once.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

class MotorcycleTemplate;
class WeaponTemplate;

/// One day of the sign-in calendar, in file order.
class SigninTemplate : public ConfigTable<SigninTemplate> {
public:
    static constexpr std::string_view sTableName = "SigninTemplate";

    std::string icon;
    std::vector<std::shared_ptr<WeaponTemplate>> weaponRewardList;
    std::shared_ptr<WeaponTemplate> weaponReward;
    std::vector<std::shared_ptr<MotorcycleTemplate>> motorRewardList;
    std::shared_ptr<MotorcycleTemplate> motorReward;
    // Stays 0 unless the table supplies a number.
    int coinRewardCount = 0;
    int gemRewardCount = 0;

    static const std::vector<ConfigColumn<SigninTemplate>>& Columns();
};
