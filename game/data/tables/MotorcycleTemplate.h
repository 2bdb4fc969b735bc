/*
 * Declares the motorcycle row, which other tables such as MainTemplate, SigninTemplate and
 * ActivityChallengeRewardTemplate share by pointer. It refers on to skins, a quality tier and
 * upgrade levels, so copying a row copies the pointers and both copies then share those rows.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"
#include "game/data/tables/TableEnums.h"

class MotorcycleAttributeTemplate;
class QualityTemplate;
class SuitTemplate;

/// One motorcycle; records with fewer than 26 fields are dropped. Rivals ride copies of these rows.
class MotorcycleTemplate : public ConfigTable<MotorcycleTemplate> {
public:
    static constexpr std::string_view sTableName = "MotorcycleTemplate";
    // One more than the 25 entries in Columns(), so a record of 25 fields is dropped and one of 26
    // passes this limit.
    static constexpr size_t sMinFields = 26;

    std::string prefabPath;
    VehicleType type = VehicleType::None;
    std::string stampBrush;
    int stampSize = 0;
    std::string animatorPath;
    std::string playerSkin;
    std::vector<std::shared_ptr<SuitTemplate>> playerSkinTextureList;
    std::shared_ptr<SuitTemplate> playerSkinTexture;
    bool needHat = false;
    std::string thumbnail;
    std::string icon;
    std::string name;
    std::vector<std::shared_ptr<QualityTemplate>> qualityList;
    std::shared_ptr<QualityTemplate> quality;
    std::string accelerateEffect;
    std::string tireTrace;
    std::string trailEffect;
    // MotorCapacity::None (-1) marks an unset member and is not the same as MotorCapacity::none
    // (2), which a table can name.
    MotorCapacity capacity = MotorCapacity::None;
    std::string capacityIcon;
    float capacityDuration = 0.0f;
    bool activityGet = false;
    int unlockLevel = 0;
    int getGemPrice = 0;
    int getAdsTimes = 0;
    std::vector<std::shared_ptr<MotorcycleAttributeTemplate>> attributeList;
    std::shared_ptr<MotorcycleAttributeTemplate> attribute;

    static const std::vector<ConfigColumn<MotorcycleTemplate>>& Columns();
};
