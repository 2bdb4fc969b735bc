/*
 * Declares a combo announcement row that holds three strings and refers to no other table.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// Combo announcements, read by position.
class CombKillTemplate : public ConfigTable<CombKillTemplate> {
public:
    static constexpr std::string_view sTableName = "CombKillTemplate";

    std::string icon;
    std::string numbericon;
    std::string soundKey;

    // Static, so the column list can be read before a row exists.
    static const std::vector<ConfigColumn<CombKillTemplate>>& Columns();
};
