/*
 * Declares a rider skin row, which MotorcycleTemplate refers to through its playerSkinTexture
 * column.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// One rider skin texture.
class SuitTemplate : public ConfigTable<SuitTemplate> {
public:
    static constexpr std::string_view sTableName = "SuitTemplate";

    std::string texPath;

    static const std::vector<ConfigColumn<SuitTemplate>>& Columns();
};
