/*
 * Declares a hat row that adds a single string and refers to no other table type.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// One hat model.
class HatTemplate : public ConfigTable<HatTemplate> {
public:
    static constexpr std::string_view sTableName = "HatTemplate";

    std::string prefabPath;

    static const std::vector<ConfigColumn<HatTemplate>>& Columns();
};
