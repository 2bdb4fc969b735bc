/*
 * Holds the coin cost and combat figures of a single weapon level; WeaponTemplate rows link to
 * lists of these rows, and Columns ties each field to the table data.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// One upgrade level of a weapon.
class WeaponAttributeTemplate : public ConfigTable<WeaponAttributeTemplate> {
public:
    static constexpr std::string_view sTableName = "WeaponAttributeTemplate";

    int refValue = 0;
    int upgradeCoinCost = 0;
    int ATK = 0;
    float modelScale = 0.0f;
    float attackDistance = 0.0f;
    int attackTimes = 0;
    float attackInterval = 0.0f;

    static const std::vector<ConfigColumn<WeaponAttributeTemplate>>& Columns();
};
