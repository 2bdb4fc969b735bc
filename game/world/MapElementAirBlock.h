#pragma once
#include "game/world/MapElement.h"

/// An invisible wall of any size; the motorcycle treats touching it as hitting an obstacle.
class MapElementAirBlock : public MapElement {
public:
    MapElementType type() const override { return MapElementType::AirBlock; }
    std::string resPathPrefix() const override { return "Entities/MapElement/AirBlock/"; }
    void Serialize(const LevelMapEntry& entry) override;
    nlohmann::ordered_json ToJson() const override;
};
