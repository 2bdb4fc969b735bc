#pragma once
#include "engine/core/Event.h"
#include "game/world/MapElement.h"

class Collider;

/// A pedestrian on the road: stands, walks ahead and turns away from what blocks it; a body
/// that runs into it squarely enough throws it as a ragdoll.
class MapElementWalker : public MapElement {
public:
    /// A walker has been thrown: the walker and the collider that entered its trigger.
    /// Outlives any one scene, so listeners remove themselves.
    static inline Event<MapElementWalker&, Collider&> onBeStriked;

    bool hasWarning = true;   // show the bobbing marker above the walker
    float groundLift = 0.0f;  // metres above the road

    MapElementType type() const override { return MapElementType::Walker; }
    std::string resPathPrefix() const override { return "Entities/MapElement/Walker/"; }
    /// Reads the base position and the required integer "ry" (degrees).
    void Serialize(const LevelMapEntry& entry) override;
    nlohmann::ordered_json ToJson() const override;

private:
    static const bool sResetRegistered;
};
