#pragma once
#include "game/world/MapElement.h"

/// The finish line. The map lowers the race length to its z + 1; its banner shows the
/// finish texture of the current language.
class MapElementTerminal : public MapElement {
public:
    MapElementType type() const override { return MapElementType::Terminal; }
    std::string resPathPrefix() const override { return "Entities/MapElement/Terminal/"; }
    bool needLocalize = true;  // the banner takes the language's texture

    void Serialize(const LevelMapEntry& entry) override;

    /// The text key whose text is the banner texture's resource path.
    static constexpr const char* sBannerTextKey = "@110001";
};
