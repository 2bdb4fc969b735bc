// The running half of GameWorldMap: the riders' register, the start grid, ranking, the match
// state and the late-frame step.
#include <algorithm>
#include <stdexcept>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"
#include "game/world/MapElement.h"
#include "game/world/MapElementGem.h"
#include "game/world/Theme30Route.h"

namespace {
// Riders unregister themselves from their own callbacks (a rival's Stop destroys it), so
// every walk over the register walks a copy.
template <class F> void ForEachLive(std::vector<Ref<Motorcycle>> riders, F&& call) {
    // The list arrives by value, so a rider that removes itself during the call shrinks mPlayers
    // and not the list being walked. Each Ref is read only when its turn comes, so a rider
    // destroyed by an earlier call is skipped.
    for (const Ref<Motorcycle>& rider : riders)
        if (Motorcycle* m = rider.Get()) call(*m);
}

std::string RiderName(const Motorcycle& rider) {
    return "\"" + rider.object().name() + "\"";
}
}  // namespace

// Host and rivals may register in either order: a rival takes the current mHost, which may still
// be empty, and a host that comes later is handed to the rivals already listed.
void GameWorldMap::AddPlayer(Motorcycle* rider) {
    if (!rider) return;
    if (auto* rival = dynamic_cast<MotorcycleAI*>(rider)) {
        rival->host = mHost;
        // The listener holds a Ref instead of the bare pointer, so a rival that outlives the map
        // raises into nothing.
        const Ref<GameWorldMap> self(this);
        rival->onBeAttacked.Add([self](Motorcycle* victim, Motorcycle* aggressor, int32_t combo) {
            if (GameWorldMap* map = self.Get()) map->onAIBeAttacked.Raise(victim, aggressor, combo);
        });
    } else if (auto* host = dynamic_cast<MotorcycleHost*>(rider)) {
        // Checked before anything changes, so a rejected host leaves the register as it was.
        for (const Ref<Motorcycle>& listed : mPlayers) {
            // This also rejects a second registration of the same host, because the listed entry
            // is no rival either.
            const Motorcycle* other = listed.Get();
            if (other && !dynamic_cast<const MotorcycleAI*>(other))
                throw InvalidOperation("[GameWorldMap] cannot register " + RiderName(*host) + " as host: " +
                                       RiderName(*other) + " is already registered and is no rival");
        }
        mHost = host;
        mHostTrans = &host->transform();
        for (const Ref<Motorcycle>& listed : mPlayers)
            if (auto* other = dynamic_cast<MotorcycleAI*>(listed.Get())) other->host = host;
    } else {
        throw InvalidOperation("[GameWorldMap] " + RiderName(*rider) + " is neither the host nor a rival");
    }
    mPlayers.emplace_back(rider);
    // Play() reaches only riders already in the register, so one that joins during a running match
    // is started here.
    if (mIsPlaying) rider->Play();
}

// A rider that is not listed is accepted without effect on the list. Removing the host empties
// mHostTrans, and LateUpdate then does nothing until a host registers again.
void GameWorldMap::RemovePlayer(Motorcycle* rider) {
    if (!rider) return;
    if (dynamic_cast<MotorcycleHost*>(rider)) {
        mHost.Reset();
        mHostTrans.Reset();
    }
    const Ref<Motorcycle> target(rider);
    const auto it = std::find(mPlayers.begin(), mPlayers.end(), target);
    if (it != mPlayers.end()) mPlayers.erase(it);
}

void GameWorldMap::ClearPlayers() {
    // Both copies are taken first because destroying a rival can call back into RemovePlayer,
    // which would change mPlayers during the walk. The host's object is left alive and only its
    // registration goes.
    const std::vector<Ref<Motorcycle>> riders = mPlayers;
    const Ref<MotorcycleHost> host = mHost;
    for (const Ref<Motorcycle>& rider : riders) {
        Motorcycle* m = rider.Get();
        if (m && !(host && rider == Ref<Motorcycle>(host))) world().DestroyImmediate(&m->object());
    }
    mPlayers.clear();
    mHost.Reset();
    mHostTrans.Reset();
}

// Each template gets its own row. When no lane of the row is free that rival is not spawned, yet
// rowZ still advances, so later rivals keep their rows. Both plans are checked before the first
// spawn, so a mismatch leaves no half-filled grid.
void GameWorldMap::InitPlayers(const std::vector<std::shared_ptr<AITemplate>>& templates,
                               const std::vector<std::string>* skinPlan,
                               const std::vector<std::shared_ptr<WeaponTemplate>>* weaponPlan) {
    MotorcycleAI::BeginUniqueSpawn();
    if (skinPlan && skinPlan->size() != templates.size())
        throw std::invalid_argument("NPC appearance plan does not match the level");
    if (weaponPlan && weaponPlan->size() != templates.size())
        throw std::invalid_argument("NPC weapon plan does not match the level");
    if (aiGenerateWidthSegments <= 0) return;

    // Lanes are centred on x = 0. With width 8 and 7 lanes a lane is about 1.143 wide, the first
    // centre is (1.143 - 8) / 2 = -3.43, lane 3 lies at 0 and lane 6 at 3.43.
    const float laneWidth = aiGenerateWidth / float(aiGenerateWidthSegments);
    const float firstLane = (laneWidth - aiGenerateWidth) / 2.0f;
    const uint32_t mask = Physics::sAllLayers & ~(1u << Physics::sIgnoreRaycastLayer);
    // The box covers one lane by one row. Its centre is raised by 0.5 below, so it spans 0.05 to
    // 0.95 above the start point and does not touch flat ground at that height.
    const Vec3 halfExtents(laneWidth / 2.0f, 0.45f, aiGenerateGridHeight / 2.0f);
    float rowZ = aiGenerateOffsetZ;
    Random& random = Random::Global();
    for (size_t k = 0; k < templates.size(); ++k, rowZ += aiGenerateGridHeight) {
        const std::string skin = skinPlan ? (*skinPlan)[k] : std::string();
        const std::shared_ptr<WeaponTemplate> weapon = weaponPlan ? (*weaponPlan)[k] : nullptr;
        // A random order by insertion: lane i goes in at one of the i + 1 places.
        std::vector<int32_t> lanes;
        for (int32_t i = 0; i < aiGenerateWidthSegments; ++i)
            lanes.insert(lanes.begin() + random.Range(0, i + 1), i);
        // Queries must see what was just spawned and the rivals placed in earlier rows.
        Physics::SyncTransforms();
        for (int32_t lane : lanes) {
            Vec3 at(firstLane + laneWidth * float(lane), 0.0f, rowZ);
            Theme30Route::Sample sample;
            if (Theme30Route::TrySample(this, at, at.x < 0, sample)) {
                // On a forked road the lane's x serves as an offset from the sampled centre, and
                // the start height comes from the road surface. A lane without surface is passed
                // over like an occupied one.
                at.x = sample.ClampX(sample.center + at.x, 0.9f);
                RaycastHit surface;
                if (!Theme30Route::HasSurface(this, at, surface)) continue;
                at.y = surface.point.y;
            }
            if (Physics::CheckBox(Vec3(at.x, at.y + 0.5f, at.z), halfExtents, Quat::Identity(), mask,
                                  QueryTriggerInteraction::UseGlobal))
                continue;
            MotorcycleAI::Create(this, templates[k], at, skin, weapon);
            break;
        }
    }
}

void GameWorldMap::SortPlayerRank() {
    // Dead entries must go first, since the comparison and the rank loop below use the Refs
    // unchecked.
    std::erase_if(mPlayers, [](const Ref<Motorcycle>& r) { return !r; });
    std::stable_sort(mPlayers.begin(), mPlayers.end(),
                     [](const Ref<Motorcycle>& a, const Ref<Motorcycle>& b) {
                         return a->transform().position().z > b->transform().position().z;
                     });
    // Rank 0 is the leader, and the host is ranked along with the rivals: z values of 120, 95 and
    // 80 give 0, 1 and 2.
    for (size_t i = 0; i < mPlayers.size(); ++i)
        mPlayers[i]->rank = int32_t(i);
}

void GameWorldMap::Play() {
    // The flag is set before the walk, so a rider added from one of these callbacks is started by
    // AddPlayer; the walked copy does not contain it.
    mIsPlaying = true;
    ForEachLive(mPlayers, [](Motorcycle& m) { m.Play(); });
}

void GameWorldMap::Stop() {
    mIsPlaying = false;
    ForEachLive(mPlayers, [](Motorcycle& m) { m.Stop(); });
}

void GameWorldMap::FreezeMatch(bool freeze) {
    mIsPlaying = !freeze;
    ForEachLive(mPlayers, [freeze](Motorcycle& m) { m.FreezeMatch(freeze); });
}

void GameWorldMap::CollectGems(std::vector<Ref<MapElementGem>>& gems) const {
    gems.clear();
    // The cast yields null for empty slots as well as for other kinds of element, so one test
    // covers both.
    for (const Ref<MapElement>& element : mMapElements)
        if (auto* gem = dynamic_cast<MapElementGem*>(element.Get())) gems.emplace_back(gem);
}

// Removes at most one entry per call, and a dead one counts as that entry. With DestroyRange 25
// and the host at z 100, an element at 75 stays and one at 74 is destroyed. The erase invalidates
// the iterator, hence the immediate return.
void GameWorldMap::RetireOne(float z) {
    for (auto it = mActivateds.begin(); it != mActivateds.end(); ++it) {
        MapElement* element = it->Get();
        if (element && z - element->refz() <= DestroyRange) continue;
        if (element) world().Destroy(&element->object());
        mActivateds.erase(it);
        return;
    }
}

// Elements are taken strictly in file order, at most one per call, so an element still out of
// range holds back those listed after it. With ActivateRange 50 and the host at z 10, an element
// at 60 waits and one at 59 enters.
void GameWorldMap::ActivateOne(float z) {
    if (mMapElementIndex >= mMapElementLength) return;
    MapElement* element = mMapElements[size_t(mMapElementIndex)].Get();
    // A missing element holds the cursor: nothing destroys one before its turn.
    if (!element || element->transform().localPosition().z - z >= ActivateRange) return;
    // An inactive element is passed over without Enter and never joins mActivateds, so RetireOne
    // does not destroy it.
    if (element->object().activeInHierarchy()) {
        element->Enter();
        mActivateds.emplace_back(element);
    }
    ++mMapElementIndex;
}

void GameWorldMap::LateUpdate(float) {
    Transform* hostNode = mHostTrans.Get();
    if (!hostNode) return;
    const float z = hostNode->localPosition().z;
    if (mIsPlaying) {
        RetireOne(z);
        ActivateOne(z);
        SortPlayerRank();
        // A level without a finish has mLength at the largest float, so progress stays practically
        // 0. Ranks are sorted before this, so listeners of the finish event see this frame's
        // order.
        mGameProgress = z / mLength;
        if (mGameProgress > 1.0f && onGameCompleted.HasListeners()) {
            mGameProgress = 1.0f;
            onGameCompleted.Raise();
        }
    }
    // mIsPlaying is read again here because a finish listener may have stopped the match. The call
    // is also made while not playing, since the finish road keeps growing then.
    RoadStep(z, mIsPlaying);
}
