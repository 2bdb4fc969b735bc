#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// One attack motion; the key names the rider's attack state.
class WeaponMotionTemplate : public ConfigTable<WeaponMotionTemplate> {
public:
    static constexpr std::string_view sTableName = "WeaponMotionTemplate";

    bool mirror = false;
    bool weaponMirror = false;
    float attackTriggerDelay = 0.0f;

    static const std::vector<ConfigColumn<WeaponMotionTemplate>>& Columns();
};
