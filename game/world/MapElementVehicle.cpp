#include "game/world/MapElementVehicle.h"

#include "engine/core/HostStatics.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "game/world/LevelMapEntry.h"

// A fresh host starts without the listeners of an earlier one's scenes.
const bool MapElementVehicle::sResetRegistered =
    HostStatics::Add([] { MapElementVehicle::onBeStriked.RemoveAll(); });

void MapElementVehicle::Serialize(const LevelMapEntry& entry) {
    (void)sResetRegistered;
    MapElement::Serialize(entry);
    const int32_t ry = entry.Integer("ry");
    mInitEulerAngles = Vec3(0, float(ry), 0);
    transform().setLocalEulerAngles(mInitEulerAngles);
}

nlohmann::ordered_json MapElementVehicle::ToJson() const {
    nlohmann::ordered_json out = MapElement::ToJson();
    out["ry"] = Maths::RoundToInt(transform().localEulerAngles().y);
    return out;
}
