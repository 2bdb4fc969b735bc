/*
 * Declares the row type for a boss phase, which BossTemplate reaches through its attribute column.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// One boss phase.
class BossAttributeTemplate : public ConfigTable<BossAttributeTemplate> {
public:
    static constexpr std::string_view sTableName = "BossAttributeTemplate";

    std::string triggerEffect;
    // Numbers start at zero, so a row that no column has filled holds zeros rather than
    // indeterminate values.
    int ATK = 0;
    float attackCD = 0.0f;
    int attackMinComb = 0;
    int attackMaxComb = 0;
    float attackCombInterval = 0.0f;
    float generateRocketInterval = 0.0f;
    float keepDistance = 0.0f;

    static const std::vector<ConfigColumn<BossAttributeTemplate>>& Columns();
};
