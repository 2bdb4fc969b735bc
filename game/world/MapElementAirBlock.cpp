/*
 * Adds a size to the shared placement: the three scale keys are read after the base's keys and
 * written after them. Reading also sets the obstacle layer and makes the collider a trigger, which
 * reports contact without blocking.
 */
#include "game/world/MapElementAirBlock.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/LevelMapEntry.h"

void MapElementAirBlock::Serialize(const LevelMapEntry& entry) {
    MapElement::Serialize(entry);
    // A bad scale key throws after the base has already set the position.
    const float sx = entry.Real("sx");
    const float sy = entry.Real("sy");
    const float sz = entry.Real("sz");
    transform().setLocalScale(Vec3(sx, sy, sz));
    object().setLayer(GameWorldUtils::Layer_Obstacle);
    if (Collider* collider = GetComponent<Collider>()) collider->setIsTrigger(true);
}

nlohmann::ordered_json MapElementAirBlock::ToJson() const {
    nlohmann::ordered_json out = MapElement::ToJson();
    const Vec3& s = transform().localScale();
    out["sx"] = LevelMapEntry::WritableReal(s.x);
    out["sy"] = LevelMapEntry::WritableReal(s.y);
    out["sz"] = LevelMapEntry::WritableReal(s.z);
    return out;
}
