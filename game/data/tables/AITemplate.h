/*
 * Holds one rival rider's row: its gear, levels and riding numbers, with the column list that ties
 * them to the table.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

// Declarations are enough here, since a shared_ptr member may point to an incomplete type.
class HatTemplate;
class MotorcycleTemplate;
class WeaponTemplate;

/// One rival rider.
class AITemplate : public ConfigTable<AITemplate> {
public:
    static constexpr std::string_view sTableName = "AITemplate";

    std::string name;
    // The motor, weapon and hat each have a list and a single pointer, and one column is bound to
    // both.
    std::vector<std::shared_ptr<MotorcycleTemplate>> motorList;
    std::shared_ptr<MotorcycleTemplate> motor;
    // The numbers start at 0 and the pointers at null until something fills them.
    int motorLevel = 0;
    std::vector<std::shared_ptr<WeaponTemplate>> weaponList;
    std::shared_ptr<WeaponTemplate> weapon;
    int weaponLevel = 0;
    std::vector<std::shared_ptr<HatTemplate>> hatList;
    std::shared_ptr<HatTemplate> hat;
    float waitingDistance = 0.0f;
    int hurtToBeatBack = 0;
    int attackPossibility = 0;
    float radarCastDistance = 0.0f;
    float speedScale = 0.0f;
    float idlingScale = 0.0f;
    float sprintScale = 0.0f;
    float pursuitWidth = 0.0f;
    float pursuitDistance = 0.0f;

    static const std::vector<ConfigColumn<AITemplate>>& Columns();
};
