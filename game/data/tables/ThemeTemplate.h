/*
 * Declares the theme row, the step between ThemeListTemplate or ActivityChallengeTemplate above
 * and LevelTemplate below.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

class LevelTemplate;

/// One theme; records with fewer than 10 fields are dropped.
class ThemeTemplate : public ConfigTable<ThemeTemplate> {
public:
    static constexpr std::string_view sTableName = "ThemeTemplate";
    // Covers the nine columns plus one further field: a record of 9 fields is dropped, one of 10
    // passes this limit.
    static constexpr size_t sMinFields = 10;

    std::string name;
    std::string skybox;
    bool enableStamp = false;
    std::string defaultTireEffect;
    int fogR = 0;
    int fogG = 0;
    int fogB = 0;
    std::string icon;
    std::vector<std::shared_ptr<LevelTemplate>> levelList;
    std::shared_ptr<LevelTemplate> level;

    static const std::vector<ConfigColumn<ThemeTemplate>>& Columns();
};
