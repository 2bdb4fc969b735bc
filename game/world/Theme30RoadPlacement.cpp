/*
 * Moves map elements onto the branches of the forked road. Bind chooses by type: PlaceOnTrack
 * scores several poses and keeps the best even if it is imperfect, while PlaceGeneral accepts only
 * a pose that passes its tests and otherwise switches the element off. Both give TryPoses a maker
 * of sideways offsets and a judge. TryPoses moves the real element and measures it there, so
 * physics has to be synced after each move, and the pose read at the start of Bind is kept for
 * restoring. SnapToRoad comes last and changes height only.
 */
#include "game/world/Theme30RoadPlacement.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Renderer.h"
#include "game/world/GameWorldMap.h"
#include "game/world/MapElementAccelerator.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "game/world/MapElementObstacle.h"
#include "game/world/MapElementSlowZone.h"
#include "game/world/MapElementVehicle.h"
#include "game/world/MapElementWalker.h"
#include "game/world/Theme30Route.h"

namespace {

void Grow(Bounds& into, bool& any, const Bounds& b) {
    // The first box replaces the default one; merging with it would pull the default box's own
    // position into the result.
    if (!any) {
        into = b;
        any = true;
        return;
    }
    Vec3 lo = into.Min(), hi = into.Max();
    const Vec3 bl = b.Min(), bh = b.Max();
    lo = Vec3(Maths::Min(lo.x, bl.x), Maths::Min(lo.y, bl.y), Maths::Min(lo.z, bl.z));
    hi = Vec3(Maths::Max(hi.x, bh.x), Maths::Max(hi.y, bh.y), Maths::Max(hi.z, bh.z));
    into.SetMinMax(lo, hi);
}

std::string PositionText(const Vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
    return text;
}

}  // namespace

// Types outside this list are not refused; Bind sends them down the stricter PlaceGeneral path.
bool Theme30RoadPlacement::ShouldBind(const MapElement* element) {
    if (!element) return false;
    return dynamic_cast<const MapElementObstacle*>(element) ||
           dynamic_cast<const MapElementWalker*>(element) ||
           dynamic_cast<const MapElementAccelerator*>(element) ||
           dynamic_cast<const MapElementJumpingPlatform*>(element) ||
           dynamic_cast<const MapElementVehicle*>(element) ||
           dynamic_cast<const MapElementSlowZone*>(element);
}

// dynamic_cast of a null pointer yields null, so a null element gives false without a test.
bool Theme30RoadPlacement::ShouldSnapToRoad(const MapElement* element) {
    return dynamic_cast<const MapElementAccelerator*>(element) ||
           dynamic_cast<const MapElementSlowZone*>(element);
}

Bounds Theme30RoadPlacement::Footprint(const MapElement& element) {
    Bounds box;
    bool any = false;
    for (const Collider* collider : element.object().GetComponentsInChildren<Collider>(false)) {
        // A collider that built no shape (a fully cut mesh) answers with a box at the origin,
        // which would stretch the footprint across the map.
        if (!collider->enabled()) continue;
        const Bounds b = collider->bounds();
        if (!collider->shape()) continue;
        Grow(box, any, b);
    }
    if (any) return box;
    // Renderers count only when no collider gave a box. With neither, the result is a box of zero
    // size at the element's position, so callers always have something to measure.
    for (const Renderer* renderer : element.object().GetComponentsInChildren<Renderer>(false))
        Grow(box, any, renderer->bounds());
    if (any) return box;
    return Bounds(element.transform().position(), Vec3());
}

void Theme30RoadPlacement::SnapToRoad(GameWorldMap& map, MapElement& element) {
    Physics::SyncTransforms();
    Transform& t = element.transform();
    RaycastHit hit;
    // Without a road surface here the element keeps its height.
    if (!Theme30Route::HasSurface(&map, t.position(), hit)) return;
    // Measured from the footprint's bottom, not the pivot: a surface at 2.0 and a bottom at 2.5
    // move the element down by 0.5, less the surface lift.
    const float lift = hit.point.y - Footprint(element).Min().y + sSurfaceLift;
    t.setPosition(t.position() + Vec3(0, lift, 0));
    Physics::SyncTransforms();
}

// Works in x and z only, so height does not separate two obstacles. True means either too close,
// or so placed side by side that no passage is left.
bool Theme30RoadPlacement::OverlapsObstacle(GameWorldMap& map, const MapElement& element, const Bounds& b) {
    SceneObject* node = map.mapElementsNode();
    if (!node) return false;
    const Vec3 bMin = b.Min(), bMax = b.Max();
    for (const MapElementObstacle* other : node->GetComponentsInChildren<MapElementObstacle>(false)) {
        if (other == &element) continue;
        const Bounds f = Footprint(*other);
        const Vec3 fMin = f.Min(), fMax = f.Max();
        const float c = sObstacleClearance;
        if (bMin.x < fMax.x + c && bMax.x > fMin.x - c && bMin.z < fMax.z + c && bMax.z > fMin.z - c)
            return true;
        const float near = sObstacleNeighbourhood;
        // Obstacles further away along z than this do not narrow the same stretch of road, so the
        // passage test is skipped for them.
        if (!(bMin.z < fMax.z + near && bMax.z > fMin.z - near)) continue;
        Theme30Route::Sample s;
        if (!Theme30Route::TrySample(&map, b.center, Theme30Route::NearestBranch(&map, b.center), s))
            continue;
        // Side by side, the two must still leave a rider's passage somewhere on the branch.
        const float left = Maths::Min(bMin.x, fMin.x) - (s.center - s.halfWidth);
        const float right = (s.center + s.halfWidth) - Maths::Max(bMax.x, fMax.x);
        // One of the two differences is positive when the boxes are apart in x. On a road from -4
        // to 4, boxes at -3..-1 and 1..3 leave 1 on the left, 1 on the right and 2 between them;
        // the widest gap, 2, is held against the passage width.
        const float between = Maths::Max(bMin.x - fMax.x, fMin.x - bMax.x);
        if (Maths::Max(left, Maths::Max(right, between)) < sFreePassage) return true;
    }
    return false;
}

bool Theme30RoadPlacement::Bind(GameWorldMap& map, MapElement& element) {
    const Transform& t = element.transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    const bool inner = Theme30Route::NearestBranch(&map, p);
    Theme30Route::Sample sample;
    // An element with no road sample at its position is left untouched.
    if (!Theme30Route::TrySample(&map, p, inner, sample)) return false;
    if (ShouldBind(&element)) return PlaceOnTrack(map, element, p, q);
    return PlaceGeneral(map, element, p, q, inner);
}

// Returns true with the element standing in the accepted pose. On false it may stand in the last
// pose tried, so the caller must set the pose itself.
template <class OffsetsOf, class Judge>
bool Theme30RoadPlacement::TryPoses(GameWorldMap& map, MapElement& element, const Vec3& p, const Quat& q,
                                    OffsetsOf offsetsOf, Judge judge) {
    Theme30Route::Sample outer;
    if (!Theme30Route::TrySample(&map, p, false, outer)) return false;
    // The file's px says which side of the map the element belongs to, so that branch goes first.
    const bool fork = Theme30Route::IsFork(outer.id);
    const bool innerFirst = fork && p.x - map.transform().position().x < 0;
    const bool order[2] = {innerFirst, !innerFirst};
    Transform& t = element.transform();
    // Off a fork innerFirst is false, so the single pass tries the outer branch.
    for (int i = 0; i < (fork ? 2 : 1); ++i) {
        Theme30Route::Sample s;
        if (!Theme30Route::TrySample(&map, p, order[i], s)) continue;
        // Turned to the branch's heading and measured there: the pivot is how far the footprint's
        // centre lies from the element's own x.
        t.setPosition(p);
        // The branch's turn is applied on top of the element's own rotation: slope 0 leaves it as
        // it was, slope 1 adds 45 degrees. The footprint is measured after this because turning
        // changes its width.
        t.setRotation(Quat::LookRotation(Vec3(s.slope, 0, 1)) * q);
        Physics::SyncTransforms();
        const Bounds f = Footprint(element);
        const float pivot = f.center.x - t.position().x;
        const Offsets offsets = offsetsOf(s, f);
        for (int k = 0; k < offsets.count; ++k) {
            // Subtracting the pivot puts the footprint's centre, not the element's origin, at the
            // offset: centre 3, offset 1 and pivot 0.5 give x = 3.5, with the footprint centred on
            // 4.
            t.setPosition(Vec3(s.center + offsets.at[k] - pivot, p.y, p.z));
            Physics::SyncTransforms();
            if (judge(s, Footprint(element))) return true;
        }
    }
    return false;
}

void Theme30RoadPlacement::RestorePose(MapElement& element, const Vec3& position, const Quat& rotation) {
    element.transform().setPosition(position);
    element.transform().setRotation(rotation);
    Physics::SyncTransforms();
}

// Fails only when no pose was chosen at all. A pose that overhangs the edge or overlaps an
// obstacle is still used if nothing scored better.
bool Theme30RoadPlacement::PlaceOnTrack(GameWorldMap& map, MapElement& element, const Vec3& p,
                                        const Quat& q) {
    Transform& t = element.transform();
    const float lateral = p.x - map.transform().position().x;
    const bool slowZone = dynamic_cast<const MapElementSlowZone*>(&element) != nullptr;
    const bool obstacle = dynamic_cast<const MapElementObstacle*>(&element) != nullptr;

    float best = std::numeric_limits<float>::infinity();
    bool chosen = false;
    bool chosenInner = false;
    Vec3 chosenPosition;
    Quat chosenRotation;
    const auto offsets = [&](const Theme30Route::Sample& s, const Bounds& f) {
        if (slowZone) return Offsets{{0.0f}, 1};
        // How far the footprint's centre may move from the middle. An element wider than the road
        // gets 0 and so goes to the centre.
        const float e = Maths::Max(0.0f, s.halfWidth - f.extents.x - sLateralSlack);
        // Tried in order: the file's own offset, the edge on the same side, the middle. A lateral
        // of 6 with e = 2 gives 2, 2, 0.
        return Offsets{{Maths::Clamp(lateral, -e, e), lateral >= 0 ? e : -e, 0.0f}, 3};
    };
    const auto judge = [&](const Theme30Route::Sample& s, const Bounds& g) {
        // The root turns a margin measured square to the road into one along x: at slope 0.75 it
        // is 1.25 times as wide.
        const float w = Maths::Max(0.0f, s.halfWidth - sWindowMargin * std::sqrt(1 + s.slope * s.slope));
        // The score is the overhang past both edges. With the centre at 0 and w = 3, a box from 2
        // to 3.5 scores 0.5.
        float score =
            Maths::Max(0.0f, (s.center - w) - g.Min().x) + Maths::Max(0.0f, g.Max().x - (s.center + w));
        if (obstacle && OverlapsObstacle(map, element, g)) score += sOverlapPenalty;
        // Only a strictly better pose replaces one found earlier, so ties keep the earlier try.
        if (score < best) {
            best = score;
            chosen = true;
            chosenInner = s.inner;
            chosenPosition = t.position();
            chosenRotation = t.rotation();
        }
        // True ends the search early; otherwise all the poses are tried and the best one recorded
        // is used.
        return score < sGoodEnough;
    };
    TryPoses(map, element, p, q, offsets, judge);
    if (!chosen) {
        RestorePose(element, p, q);
        return false;
    }
    // The search may have ended on a later, worse pose, so the recorded one is put back before the
    // height is set.
    RestorePose(element, chosenPosition, chosenRotation);
    SnapToRoad(map, element);
    // The branch passed on is the one the pose was found on, which can differ from the nearest
    // branch Bind looked up.
    if (auto* vehicle = dynamic_cast<MapElementVehicle*>(&element))
        vehicle->BindTheme30Road(map, chosenInner);
    if (auto* walker = dynamic_cast<MapElementWalker*>(&element)) walker->BindTheme30Road(map, chosenInner);
    return true;
}

bool Theme30RoadPlacement::PlaceGeneral(GameWorldMap& map, MapElement& element, const Vec3& p, const Quat& q,
                                        bool testedInner) {
    const auto safe = [&](const Bounds& g, bool inner) {
        return Fits(map, g, inner, true) && !OverlapsObstacle(map, element, g);
    };
    const auto offsets = [&](const Theme30Route::Sample& s, const Bounds& f) {
        const float u = Maths::Max(0.0f, s.halfWidth - f.extents.x - sGeneralSlack);
        // Here the wish is the file's world x, measured from the branch centre; PlaceOnTrack
        // measures it from the map root instead.
        return Offsets{{Maths::Clamp(p.x - s.center, -u, u), -u, u}, 3};
    };
    const auto judge = [&](const Theme30Route::Sample& s, const Bounds& g) { return safe(g, s.inner); };
    // The pose from the file is tested first, and if it passes only the height changes. TryPoses
    // runs only when it fails.
    if (safe(Footprint(element), testedInner) || TryPoses(map, element, p, q, offsets, judge)) {
        SnapToRoad(map, element);
        return true;
    }
    // The file's pose is restored before the element is switched off, so it does not stay at a
    // rejected try.
    RestorePose(element, p, q);
    element.object().SetActive(false);
    Log::Warning("theme30: no safe road placement for " + element.name() + " at " + PositionText(p) +
                 "; skipped this runtime instance.");
    return false;
}

bool Theme30RoadPlacement::Fits(GameWorldMap& map, const Bounds& bounds, bool inner, bool leavePassage) {
    const Vec3 lo = bounds.Min(), hi = bounds.Max();
    const float depth = hi.z - lo.z;
    // At least one step, which keeps the division below valid and samples both ends of the box. A
    // depth of 5 with a step of 2 would give 3 steps and 4 samples.
    const int steps = Maths::Max(1, int(std::ceil(depth / sFitStep)));
    for (int i = 0; i <= steps; ++i) {
        const Vec3 at(bounds.center.x, bounds.center.y, lo.z + depth * float(i) / float(steps));
        Theme30Route::Sample s;
        if (!Theme30Route::TrySample(&map, at, inner, s)) return false;
        const float h = s.halfWidth - sFitMargin * std::sqrt(1 + s.slope * s.slope);
        const float left = lo.x - (s.center - h);
        const float right = (s.center + h) - hi.x;
        if (left < 0 || right < 0) return false;
        // One side with enough room will do; the two gaps are not added together.
        if (leavePassage && Maths::Max(left, right) < sFreePassage) return false;
    }
    RaycastHit hit;
    const float top = hi.y;
    const float z = bounds.center.z;
    // The width test covers the whole depth, but the surface is probed only at the left, centre
    // and right of the middle z; a miss at one of them rejects the pose.
    return Theme30Route::HasSurface(&map, Vec3(lo.x, top, z), hit) &&
           Theme30Route::HasSurface(&map, Vec3(bounds.center.x, top, z), hit) &&
           Theme30Route::HasSurface(&map, Vec3(hi.x, top, z), hit);
}
