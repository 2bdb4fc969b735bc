#include "game/riders/MotorcycleHost.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/world/GameWorldMap.h"

MotorcycleHost* MotorcycleHost::Create(const std::shared_ptr<MotorcycleTemplate>& row, int upgradeLevel,
                                       GameWorldMap* map, const std::string& defaultTyreEffect,
                                       bool groundStamps, const Vec3& worldPosition) {
    SceneObject* object = CreateBody("MotorcycleHost", row ? row->prefabPath : std::string(), worldPosition);
    MotorcycleHost* host = object->AddComponent<MotorcycleHost>();
    host->TakeBody();
    host->mRow = row;
    host->mUpgradeLevel = upgradeLevel;
    host->mDefaultTyreEffect = defaultTyreEffect;
    host->mGroundStamps = groundStamps;
    if (!map) return host;
    host->gameWorldMap = map;
    try {
        map->AddPlayer(host);
    } catch (...) {
        // Never registered, so its removal must not touch the map's register.
        host->gameWorldMap.Reset();
        World::Current().DestroyImmediate(object);
        throw;
    }
    return host;
}

void MotorcycleHost::Stop() {
    Motorcycle::Stop();
    if (RigidBody* rb = body()) rb->setDrag(sStoppedDrag);
}
