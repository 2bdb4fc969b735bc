/*
 * Declares a row of game-wide tuning numbers, reached from a MainTemplate row through its constant
 * column.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// Global constants.
class ConstantTemplate : public ConfigTable<ConstantTemplate> {
public:
    static constexpr std::string_view sTableName = "ConstantTemplate";

    // The initialisers give a default-built row defined values: 0 for the ints and 0.0f for the
    // floats.
    int initialGem = 0;
    int initialCoin = 0;
    int authenticationGem = 0;
    int Home_Shield_OpenLevel = 0;
    int Home_AttributePanel_OpenLevel = 0;
    int Home_Weapon_OpenLevel = 0;
    int Home_Motor_OpenLevel = 0;
    int Home_Task_OpenLevel = 0;
    int Home_Signin_OpenLevel = 0;
    int Home_Exchange_OpenLevel = 0;
    int Home_Challenge_OpenLevel = 0;
    // A float, unlike the open levels above, so the column can carry fractions.
    float Motorcycle_BrokenEffect_HP_Ratio = 0.0f;
    float Pursuit_Range = 0.0f;
    int DefeatPlayerCoinReward = 0;
    int BulletTime_GemReward = 0;
    float BulletTime_duration = 0.0f;
    float BulletTime_timeScale = 0.0f;
    float Sensitivity_min = 0.0f;
    float Sensitivity_max = 0.0f;
    float Motor_attribute_max = 0.0f;
    float Weapon_attribute_max = 0.0f;

    static const std::vector<ConfigColumn<ConstantTemplate>>& Columns();
};
