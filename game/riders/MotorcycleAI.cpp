#include "game/riders/MotorcycleAI.h"

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"

const bool MotorcycleAI::sResetRegistered = HostStatics::Add([] { sUsedPrefabs.clear(); });

void MotorcycleAI::BeginUniqueSpawn() {
    (void)sResetRegistered;
    sUsedPrefabs.clear();
}

std::shared_ptr<MotorcycleTemplate> MotorcycleAI::ResolveMotorcycle(const std::shared_ptr<AITemplate>& row) {
    Random& random = Random::Global();
    if (row && !row->motorList.empty()) {
        // TODO(rival looks): ride a look copy of the row once the catalog makes them.
        if (auto picked = row->motorList[random.Index(row->motorList.size())]) return picked;
    }
    // The catalog writes its art into the rows again, so a rival looks as the shop shows it.
    const auto rows = MotorcycleCatalog::CreateVisibleTemplates();
    const size_t count = std::min<size_t>(rows.size(), sUniqueModelRows);
    if (count == 0) return nullptr;
    const size_t start = random.Index(count);
    (void)sResetRegistered;
    std::set<std::string>& used = sUsedPrefabs;
    for (size_t i = 0; i < count; ++i) {
        const auto& candidate = rows[(start + i) % count];
        if (used.insert(candidate->prefabPath).second) return candidate;
    }
    return rows[start];
}

MotorcycleAI* MotorcycleAI::Create(GameWorldMap* map, const std::shared_ptr<AITemplate>& row,
                                   const Vec3& worldPosition, const std::string& skinPath,
                                   const std::shared_ptr<WeaponTemplate>& weapon) {
    auto motorcycle = ResolveMotorcycle(row);
    SceneObject* object =
        CreateBody("MotorcycleAI", motorcycle ? motorcycle->prefabPath : std::string(), worldPosition);
    MotorcycleAI* rival = object->AddComponent<MotorcycleAI>();
    rival->TakeBody();
    rival->mRow = row;
    rival->mMotorcycle = std::move(motorcycle);
    rival->mSkinPath = skinPath;
    rival->mWeapon = weapon;
    if (!map) return rival;
    rival->gameWorldMap = map;
    try {
        map->AddPlayer(rival);
    } catch (...) {
        rival->gameWorldMap.Reset();
        World::Current().DestroyImmediate(object);
        throw;
    }
    return rival;
}

void MotorcycleAI::Init(GameWorldMap* map) {
    Motorcycle::Init(map);
    groupID = 1;
}

void MotorcycleAI::Play() {
    Motorcycle::Play();
    const float lead = host ? transform().position().z - host->transform().position().z : 0.0f;
    mWaitingDistance = (mRow ? mRow->waitingDistance : 0.0f) + lead;
}

void MotorcycleAI::Stop() {
    Motorcycle::Stop();
    const bool farBehind =
        host && host->transform().position().z - transform().position().z > sLeaveAtOnceGap;
    world().Destroy(&object(), farBehind ? 0.0f : sLeaveDelay);
}
