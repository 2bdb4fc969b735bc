#include "game/world/MapElementWalker.h"

#include "engine/core/HostStatics.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "game/world/LevelMapEntry.h"

// A fresh host starts without the listeners of an earlier one's scenes.
const bool MapElementWalker::sResetRegistered =
    HostStatics::Add([] { MapElementWalker::onBeStriked.RemoveAll(); });

void MapElementWalker::Serialize(const LevelMapEntry& entry) {
    (void)sResetRegistered;
    MapElement::Serialize(entry);
    const int32_t ry = entry.Integer("ry");
    if (groundLift != 0) {
        Vec3 p = transform().localPosition();
        p.y = groundLift;
        transform().setLocalPosition(p);
    }
    transform().setLocalEulerAngles(Vec3(0, float(ry), 0));
}

nlohmann::ordered_json MapElementWalker::ToJson() const {
    nlohmann::ordered_json out = MapElement::ToJson();
    out["ry"] = Maths::RoundToInt(transform().localEulerAngles().y);
    return out;
}
