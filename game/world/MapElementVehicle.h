#pragma once
#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
#include "game/world/MapElement.h"

class Collision;

/// A traffic car. Once activated it drives forward, stops behind whatever is in its way and,
/// on the forked road, keeps to its branch; a motorcycle that rams it shatters it into debris.
class MapElementVehicle : public MapElement {
public:
    /// A car has shattered: the car (still alive until the end of the frame) and the contact
    /// that did it. Outlives any one scene, so listeners remove themselves.
    static inline Event<MapElementVehicle&, const Collision&> onBeStriked;

    float MaxVelocity = 2.0f;  // metres per second

    MapElementType type() const override { return MapElementType::Vehicle; }
    std::string resPathPrefix() const override { return "Entities/MapElement/Vehicle/"; }
    /// Reads the base position and the required integer "ry" (degrees).
    void Serialize(const LevelMapEntry& entry) override;
    nlohmann::ordered_json ToJson() const override;

protected:
    Vec3 mInitEulerAngles;  // degrees, as read from the file

private:
    static const bool sResetRegistered;
};
