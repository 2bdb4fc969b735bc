/*
 * Holds the placement shared by all map elements: reading it from a level entry and writing it
 * back. Height is not stored; reading sets it to 0.
 */
#include "game/world/MapElement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/world/LevelMapEntry.h"

float MapElement::refz() const {
    return transform().localPosition().z;
}

void MapElement::Enter() {
    isRunning = true;
}

void MapElement::Serialize(const LevelMapEntry& entry) {
    // Both keys are read before the transform is touched, so a throw leaves the position as it
    // was.
    const float px = entry.Real("px");
    const float pz = entry.Real("pz");
    transform().setLocalPosition(Vec3(px, 0, pz));
}

nlohmann::ordered_json MapElement::PathJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["path"] = resPathPrefix() + object().name();
    return out;
}

nlohmann::ordered_json MapElement::ToJson() const {
    nlohmann::ordered_json out = PathJson();
    const Vec3& p = transform().localPosition();
    out["px"] = LevelMapEntry::WritableReal(p.x);
    out["pz"] = LevelMapEntry::WritableReal(p.z);
    return out;
}
