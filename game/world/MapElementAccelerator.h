#pragma once
#include "game/world/MapElement.h"

/// A boost strip. The boost itself belongs to the motorcycle, which starts one on touching
/// a collider on the AccelerationRibbon layer that is not part of a jumping platform.
class MapElementAccelerator : public MapElement {
public:
    MapElementType type() const override { return MapElementType::Accelerator; }
    std::string resPathPrefix() const override { return "Entities/MapElement/Accelerator/"; }
};
