// Road streaming of GameWorldMap: the authored segments still missing, then copies of them
// past the authored end, and the finish fillers after the finish.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/app/kit/QZUtils.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"
#include "game/world/Theme30Route.h"

namespace {
constexpr int sAuthoredBudget = 8;      // authored segments per frame
constexpr int sCopyBudget = 2;          // road copies per frame while racing
constexpr int sFinishBudget = 8;        // finish fillers (and authored segments) per frame
constexpr int sFinishFirstBudget = 24;  // the finish extension's first call
constexpr float sNoCameraKeepAhead = 210.0f;
constexpr float sFarClipMargin = 50.0f;
constexpr float sFinishFarClipCap = 280.0f;
constexpr float sFinishKeepAheadCap = 400.0f;
constexpr float sFinishSpeedFactor = 3.0f;  // seconds of the host's speed built ahead
constexpr float sFarFinish = 1'000'000.0f;  // beyond this the level has no finish to fill up to
constexpr size_t sFinishPoolSize = 3;

// A positive length is essential: the fill z advances by it, so a segment of length 0 would use up
// budget without extending the road.
bool IsUsable(const MapSegmentObject& record) {
    return record.length > 0 && !record.path.empty();
}

// The upper bound of Range is exclusive, so an item may stay in its place. Three items take two
// swaps, at positions 2 and 1; lists of none or one are left alone.
template <class T> void Shuffle(std::vector<T>& items, Random& random) {
    // Fisher-Yates from the last position down to the second.
    for (size_t i = items.size(); i-- > 1;)
        std::swap(items[i], items[size_t(random.Range(0, int(i) + 1))]);
}
}  // namespace

// The cursor restarts so that the cycle begins with the first authored record. NextInOrder also
// uses it for the repeats before a distant finish, which may have moved it.
void GameWorldMap::UseBossRoadCycle() {
    mBossRoadCycle = true;
    mBossCycleIndex = 0;
}

void GameWorldMap::ExtendRoadForFinish() {
    // Without a host only the flag is set, and RoadStep does the filling at its normal budget once
    // a host is there.
    mFinishStreaming = true;
    if (Transform* hostNode = mHostTrans.Get())
        KeepFinishRoadAhead(hostNode->localPosition().z, sFinishFirstBudget);
}

float GameWorldMap::RoadKeepAheadDistance() const {
    const Camera* camera = Camera::Main(world());
    // A far clip plane of 200 gives 250 m. One of 30 gives 80, which cycleMapViewDistance lifts to
    // its default of 100.
    const float ahead = camera ? camera->farClipPlane() + sFarClipMargin : sNoCameraKeepAhead;
    return std::max(ahead, cycleMapViewDistance);
}

float GameWorldMap::FinishKeepAheadDistance() const {
    float speed = 0.0f;
    if (const MotorcycleHost* host = mHost.Get())
        if (const RigidBody* body = host->body()) speed = std::max(0.0f, body->velocity().z);
    const Camera* camera = Camera::Main(world());
    const float view =
        camera ? std::min(camera->farClipPlane(), sFinishFarClipCap) + sFarClipMargin : sNoCameraKeepAhead;
    // At speed 20 with a far clip plane of 500 the view part is 280 + 50 = 330, and the result is
    // 60 + 330 = 390. At speed 40 the sum of 450 is cut to 400. Backward speed counts as 0.
    return std::min(sFinishSpeedFactor * speed + std::max(cycleMapViewDistance, view), sFinishKeepAheadCap);
}

void GameWorldMap::RoadStep(float z, bool playing) {
    // Finish streaming takes precedence over the playing flag, so the road goes on growing after
    // the match has stopped.
    if (mFinishStreaming) {
        KeepFinishRoadAhead(z, sFinishBudget);
    } else if (playing) {
        SpawnAuthoredUpTo(z + cycleMapViewDistance, sAuthoredBudget);
        AppendSegments(z, sCopyBudget, RoadKeepAheadDistance(), false);
    }
}

void GameWorldMap::KeepFinishRoadAhead(float z, int budget) {
    // Computed once, so authored segments and fillers aim at the same distance.
    const float keep = FinishKeepAheadDistance();
    SpawnAuthoredUpTo(z + keep, budget);
    AppendSegments(z, budget, keep, true);
}

// Stops at the first entry that starts beyond targetZ, which relies on the entries being in
// ascending z. The first entry is spawned whatever its z. mSegmentPosZ and mMapSegmentBuffer share
// the index and must stay parallel.
void GameWorldMap::SpawnAuthoredUpTo(float targetZ, int budget) {
    // The authored budget is a floor: a smaller budget still allows 8 segments, while the finish
    // extension's first call allows 24.
    const int limit = std::max(budget, sAuthoredBudget);
    for (int spawned = 0; spawned < limit && size_t(mSpawnedSegments) < mMapSegmentBuffer.size(); ++spawned) {
        const size_t next = size_t(mSpawnedSegments);
        if (next > 0 && float(mSegmentPosZ[next]) > targetZ) break;
        // The cursor is already past this entry while SpawnSegment runs.
        ++mSpawnedSegments;
        SpawnSegment(next);
    }
}

// With z 300, keep 250 and the fill at 500, segments of length 30 bring it to 530 and then 560,
// past the goal of 550. If the budget runs out earlier, the next frame continues from the fill z.
void GameWorldMap::AppendSegments(float z, int budget, float keep, bool finishFillers) {
    if (budget <= 0 || mCycleMapFillLength >= z + keep) return;
    int appended = 0;
    while (appended < budget && mCycleMapFillLength < z + keep) {
        if (!AppendOne(finishFillers)) break;
        ++appended;
    }
    // Forked roads are queried through their colliders, so the new ones must be known to physics
    // before the next query. One sync serves the whole batch.
    if (mHasTheme30Road && appended > 0) Physics::SyncTransforms();
}

bool GameWorldMap::AppendOne(bool finishFillers) {
    const MapSegmentObject* source = finishFillers ? FinishFillerSource() : RoadCopySource();
    if (!source) return false;
    // Path and length are copied out, so the steps below do not depend on a pointer into
    // mMapSegmentBuffer or mFinishFillers.
    const std::string path = source->path;
    const float length = source->length;
    SceneObject* node = nullptr;
    try {
        node = QZUtils::Instantiate(path, &mapSegmentsNode()->transform());
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument("[GameWorldMap] level \"" + mLevelPath +
                                    "\", appended segment: " + error.what());
    }
    node->setName(path);
    ApplySegmentPresentation(*node, path);
    node->transform().setLocalPosition(Vec3(0, 0, mCycleMapFillLength));
    MapSegmentObject record;
    FillRecord(record, *node, path, length);
    // Copies are recorded apart from the authored segments, so they never become sources for
    // further copies.
    mRoadExtensions.push_back(std::move(record));
    // The next segment starts exactly where this one ends. A failed instantiation throws before
    // this point and leaves the fill z unchanged.
    mCycleMapFillLength += length;
    return true;
}

const MapSegmentObject* GameWorldMap::RoadCopySource() {
    if (mBossRoadCycle) return NextInOrder();
    // Up to a finish beyond the authored road, the road repeats itself in order.
    if (mLength < sFarFinish && mLength > mMapLength + 1.0f && mCycleMapFillLength < mLength)
        return NextInOrder();
    // Past the finish, or with no finish to fill up to, a forked road repeats its last spawned
    // segment and other roads draw at random.
    if (mHasTheme30Road) return LastAuthoredSegment();
    return NextRandom();
}

const MapSegmentObject* GameWorldMap::NextInOrder() {
    const size_t count = mMapSegmentBuffer.size();
    if (count == 0) return nullptr;
    const size_t start = size_t(std::max(mBossCycleIndex, 0)) % count;
    // One full round at most, so a map without usable records ends in null. With 4 records, the
    // cursor at 3 and record 3 unusable, record 0 is returned and the cursor moves to 1.
    for (size_t i = 0; i < count; ++i) {
        const size_t index = (start + i) % count;
        if (!IsUsable(mMapSegmentBuffer[index])) continue;
        mBossCycleIndex = int32_t((index + 1) % count);
        return &mMapSegmentBuffer[index];
    }
    return nullptr;
}

const MapSegmentObject* GameWorldMap::LastAuthoredSegment() const {
    for (size_t i = mMapSegmentBuffer.size(); i-- > 0;) {
        const MapSegmentObject& record = mMapSegmentBuffer[i];
        // Only a segment that has been spawned counts here, unlike in NextInOrder.
        if (record.segmentObject && IsUsable(record)) return &record;
    }
    return nullptr;
}

void GameWorldMap::BuildRandomOrder() {
    mRandomRoadOrder.clear();
    mRandomRoadCursor = 0;
    std::vector<std::string_view> seen;
    for (size_t i = 0; i < mMapSegmentBuffer.size(); ++i) {
        const MapSegmentObject& record = mMapSegmentBuffer[i];
        // Each path enters once, by its first record, so a segment used often in the level is no
        // likelier to be drawn.
        if (!IsUsable(record) || std::find(seen.begin(), seen.end(), record.path) != seen.end()) continue;
        seen.push_back(record.path);
        mRandomRoadOrder.push_back(int32_t(i));
    }
    Random& random = Random::Global();
    Shuffle(mRandomRoadOrder, random);
    // Paths in the order are distinct, so swapping the first entry with any later one is enough:
    // after A, the order A, B, C becomes B, A, C or C, B, A. With a single path the repeat cannot
    // be avoided.
    const size_t n = mRandomRoadOrder.size();
    // Never the same segment twice in a row across two orders.
    if (n > 1 && mMapSegmentBuffer[size_t(mRandomRoadOrder[0])].path == mLastRandomRoadPath)
        std::swap(mRandomRoadOrder[0], mRandomRoadOrder[size_t(random.Range(1, int(n)))]);
}

const MapSegmentObject* GameWorldMap::NextRandom() {
    // Covers the first call and each used-up order; it is still empty afterwards if no record is
    // usable.
    if (size_t(mRandomRoadCursor) >= mRandomRoadOrder.size()) BuildRandomOrder();
    if (mRandomRoadOrder.empty()) return nullptr;
    const MapSegmentObject& record = mMapSegmentBuffer[size_t(mRandomRoadOrder[size_t(mRandomRoadCursor++)])];
    mLastRandomRoadPath = record.path;
    return &record;
}

void GameWorldMap::BuildFinishFillers() {
    mFinishFillers.clear();
    mFinishFillerCursor = 0;
    struct Group {
        const MapSegmentObject* first;
        int count;
    };
    std::vector<Group> groups;  // in order of first appearance
    for (const MapSegmentObject& record : mMapSegmentBuffer) {
        if (!IsUsable(record)) continue;
        if (mHasTheme30Road || record.path.starts_with("Entities/Map/Segments/theme30/")) {
            // The id stored in the record wins, and 0 means it is derived from the path. Forks are
            // left out, so no finish filler splits the road.
            const int32_t id = record.theme30Id != 0 ? record.theme30Id : Theme30PieceId(record.path);
            if (Theme30Route::IsFork(id)) continue;
        }
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return g.first->path == record.path; });
        if (it == groups.end())
            groups.push_back({&record, 1});
        else
            ++it->count;
    }
    std::vector<Group> preferred;
    for (const Group& g : groups)
        if (g.count > 1) preferred.push_back(g);
    // Paths used more than once are preferred, and single ones serve only if nothing repeats.
    // Counts of A 4, B 2, C 1 and D 2 give the pool A, B, D; A 2 and B 1 give A alone.
    if (preferred.empty()) preferred = groups;
    while (mFinishFillers.size() < sFinishPoolSize && !preferred.empty()) {
        // The most repeated path first; max_element keeps the earlier of equals.
        auto best = std::max_element(preferred.begin(), preferred.end(),
                                     [](const Group& a, const Group& b) { return a.count < b.count; });
        // The filler carries just what AppendOne and the fork test need, without a link to the
        // spawned segment.
        MapSegmentObject filler;
        filler.path = best->first->path;
        filler.length = best->first->length;
        filler.theme30Id = best->first->theme30Id;
        mFinishFillers.push_back(std::move(filler));
        preferred.erase(best);
    }
    if (mFinishFillers.size() >= 2) Shuffle(mFinishFillers, Random::Global());
}

const MapSegmentObject* GameWorldMap::FinishFillerSource() {
    if (mFinishFillers.empty()) BuildFinishFillers();
    const MapSegmentObject* chosen = nullptr;
    if (mFinishFillers.empty()) {
        // Without any filler, for instance when every usable record is a fork, the last spawned
        // authored segment is repeated.
        chosen = LastAuthoredSegment();
    } else if (mFinishFillers.size() == 1) {
        chosen = &mFinishFillers[0];
    } else {
        const size_t n = mFinishFillers.size();
        // Walks the pool in a circle and skips the path used last. With pool A, B, the cursor at 0
        // and A used last, A is skipped, B is chosen and the cursor returns to 0.
        for (size_t tries = 0; tries < n && !chosen; ++tries) {
            const size_t index = size_t(std::max(mFinishFillerCursor, 0)) % n;
            mFinishFillerCursor = int32_t((index + 1) % n);
            if (mFinishFillers[index].path != mLastFinishFillerPath) chosen = &mFinishFillers[index];
        }
        if (!chosen) chosen = &mFinishFillers[0];
    }
    if (chosen) mLastFinishFillerPath = chosen->path;
    return chosen;
}
