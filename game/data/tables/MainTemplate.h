/*
 * Declares the channel configuration row, from which other tables are reached by following shared
 * pointers: themes, for instance, leads to a ThemeListTemplate row, then to themes and their
 * levels.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

class ActivityChallengeTemplate;
class ConstantTemplate;
class MotorcycleTemplate;
class ThemeListTemplate;
class WeaponTemplate;

/// One channel configuration; the active one is the game hub's config.
class MainTemplate : public ConfigTable<MainTemplate> {
public:
    static constexpr std::string_view sTableName = "MainTemplate";

    // Reference columns come as a pair here: the list member and the member of the same name
    // without the List suffix are both bound to one column.
    std::vector<std::shared_ptr<ConstantTemplate>> constantList;
    std::shared_ptr<ConstantTemplate> constant;
    std::vector<std::shared_ptr<ThemeListTemplate>> themesList;
    std::shared_ptr<ThemeListTemplate> themes;
    std::vector<std::shared_ptr<ActivityChallengeTemplate>> activityChallengeList;
    std::shared_ptr<ActivityChallengeTemplate> activityChallenge;
    std::vector<std::shared_ptr<WeaponTemplate>> TrialWeaponList;
    std::shared_ptr<WeaponTemplate> TrialWeapon;
    std::vector<std::shared_ptr<WeaponTemplate>> Shop_WeaponList;
    std::shared_ptr<WeaponTemplate> Shop_Weapon;
    std::vector<std::shared_ptr<MotorcycleTemplate>> Shop_MotorcycleList;
    std::shared_ptr<MotorcycleTemplate> Shop_Motorcycle;

    static const std::vector<ConfigColumn<MainTemplate>>& Columns();
};
