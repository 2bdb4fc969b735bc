/*
 * Declares a sound row of plain values, with no references to other tables.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// One sound by sound key.
class SoundTemplate : public ConfigTable<SoundTemplate> {
public:
    static constexpr std::string_view sTableName = "SoundTemplate";

    std::string ClipPath;
    float Delay = 0.0f;
    // Starts at 0.0f, not at full volume, until the column supplies a value.
    float volume = 0.0f;
    bool IsLoop = false;

    static const std::vector<ConfigColumn<SoundTemplate>>& Columns();
};
