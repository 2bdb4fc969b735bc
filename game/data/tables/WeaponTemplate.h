/*
 * Declares the row that ties a weapon's shop terms, model, effects and attack behaviour together.
 * Its links to other tables are shared pointers, filled through the bindings that Columns lists.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"
#include "game/data/tables/TableEnums.h"

// Forward declarations are enough because linked rows are held through shared_ptr; code that reads
// a field of a linked row must include that table's own header.
class QualityTemplate;
class SoundTemplate;
class WeaponAttributeTemplate;
class WeaponMotionTemplate;

/// One weapon.
class WeaponTemplate : public ConfigTable<WeaponTemplate> {
public:
    static constexpr std::string_view sTableName = "WeaponTemplate";

    std::string name;
    std::vector<std::shared_ptr<QualityTemplate>> qualityList;
    std::shared_ptr<QualityTemplate> quality;
    bool activityGet = false;
    int unlockLevel = 0;
    int getGemPrice = 0;
    int getAdsTimes = 0;
    std::string prefabPath;
    std::string icon;
    std::vector<std::shared_ptr<SoundTemplate>> soundList;
    std::shared_ptr<SoundTemplate> sound;
    std::vector<std::shared_ptr<WeaponMotionTemplate>> motionList;
    std::shared_ptr<WeaponMotionTemplate> motion;
    WeaponType type = WeaponType::None;
    bool attackMultipleTargets = false;
    float attackBufferTime = 0.0f;
    std::string attackEffect;
    std::string hitEffect;
    bool hitEffectToHead = false;
    bool singleHand = false;
    std::vector<std::shared_ptr<WeaponAttributeTemplate>> attributeList;
    std::shared_ptr<WeaponAttributeTemplate> attribute;

    static const std::vector<ConfigColumn<WeaponTemplate>>& Columns();
};
