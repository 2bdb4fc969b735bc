/*
 * Declares a quality tier row, which motorcycles refer to through their quality column.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// One quality tier of motorcycles and weapons.
class QualityTemplate : public ConfigTable<QualityTemplate> {
public:
    static constexpr std::string_view sTableName = "QualityTemplate";

    // A default-built row has 0 in its four int members and an empty description.
    int R = 0;
    int G = 0;
    int B = 0;
    std::string description;
    int level = 0;

    static const std::vector<ConfigColumn<QualityTemplate>>& Columns();
};
