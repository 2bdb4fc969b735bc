#pragma once
#include "game/world/MapElement.h"

/// A stretch that drags the motorcycle while its rear wheel touches the zone's SlowZone-layer
/// collider; never retired, since it may be long.
class MapElementSlowZone : public MapElement {
public:
    MapElementType type() const override { return MapElementType::SlowZone; }
    std::string resPathPrefix() const override { return "Entities/MapElement/SlowZone/"; }
    std::string ITOEffectName;    // tyre effect under "Effect/ITO/"
    std::string TriggerSoundKey;  // sound key played with it
    float drag = 0.5f;            // added to the body's base drag of 0.1

    float refz() const override { return sNeverRetired; }

    static constexpr float sNeverRetired = 999999.0f;
};
