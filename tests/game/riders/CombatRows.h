/*
 * Builds weapon, motion and level rows in memory and installs a small set of global constants for
 * the riding and combat tests. Weapon composes the other two kinds of row: it takes a finished
 * motion and adds one level made by Level. The rows belong to whoever holds the returned pointers,
 * while UseConstants changes state that every later reader of the config sees until it is
 * replaced.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameManager.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponMotionTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

/// Weapon rows built in the test, so each case shows the field it is about.
namespace CombatRows {

inline std::shared_ptr<WeaponMotionTemplate> Motion(const std::string& key, float delay, bool mirror = false,
                                                    bool weaponMirror = false) {
    auto row = std::make_shared<WeaponMotionTemplate>();
    row->key = key;
    row->attackTriggerDelay = delay;
    row->mirror = mirror;
    row->weaponMirror = weaponMirror;
    return row;
}

inline std::shared_ptr<WeaponAttributeTemplate> Level(const std::string& key, int atk, float distance,
                                                      float interval = 1.0f, int times = 1) {
    auto row = std::make_shared<WeaponAttributeTemplate>();
    row->key = key;
    row->ATK = atk;
    row->attackDistance = distance;
    row->attackInterval = interval;
    row->attackTimes = times;
    row->modelScale = 1.0f;
    return row;
}

/// A one-motion weapon with one level (ATK 30, reach 2.5 m, 1 s cooldown).
inline std::shared_ptr<WeaponTemplate> Weapon(const std::string& path, WeaponType type,
                                              std::shared_ptr<WeaponMotionTemplate> motion) {
    auto row = std::make_shared<WeaponTemplate>();
    row->key = "9001";
    row->prefabPath = path;
    row->type = type;
    // The pointer is moved in, so the row and a copy the caller kept refer to one motion object.
    row->motionList = {std::move(motion)};
    row->attributeList = {Level("900101", 30, 2.5f)};
    return row;
}

/// The constants the driving model and the hit handling read.
inline void UseConstants(float brokenRatio = 0.3f) {
    // This replaces the config globally; the fixtures that call it set nullptr in TearDown, so the
    // constants do not reach the next test.
    auto config = std::make_shared<MainTemplate>();
    config->constant = std::make_shared<ConstantTemplate>();
    config->constant->BulletTime_duration = 1.0f;
    config->constant->Motorcycle_BrokenEffect_HP_Ratio = brokenRatio;
    config->constant->Sensitivity_min = 0.1f;
    config->constant->Sensitivity_max = 0.3f;
    GameManager::setConfig(config);
}

}  // namespace CombatRows
