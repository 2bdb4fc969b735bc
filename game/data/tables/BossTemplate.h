/*
 * Declares the boss row, which LevelTemplate refers to and which refers in turn to its phase rows.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"
#include "game/data/tables/TableEnums.h"

class BossAttributeTemplate;

/// One boss.
class BossTemplate : public ConfigTable<BossTemplate> {
public:
    static constexpr std::string_view sTableName = "BossTemplate";

    // None is -1, so an unset type cannot be mistaken for beast, which is 0.
    BossType type = BossType::None;
    std::string prefabPath;
    float driveHeight = 0.0f;
    float halfRoadWidth = 0.0f;
    int maxHP = 0;
    std::vector<std::shared_ptr<BossAttributeTemplate>> attributeList;
    std::shared_ptr<BossAttributeTemplate> attribute;

    static const std::vector<ConfigColumn<BossTemplate>>& Columns();
};
