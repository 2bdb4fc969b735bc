#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class GameWorldMap;
class MapElement;

/// Puts map elements on the forked road while the map spawns a level: turned to their branch's
/// heading, moved sideways into the branch, kept from closing the road together with a
/// neighbouring obstacle, and set down on the road surface. No state of its own.
class Theme30RoadPlacement {
public:
    Theme30RoadPlacement() = delete;
    /// Obstacles, pedestrians, accelerators, jumping platforms, vehicles and slow zones.
    static bool ShouldBind(const MapElement* element);
    /// Accelerators and slow zones, which lie flat on the road.
    static bool ShouldSnapToRoad(const MapElement* element);
    /// True once the element stands on a spawned piece of the forked road; false leaves it
    /// where the file put it, for the map to try again when more road exists.
    static bool Bind(GameWorldMap& map, MapElement& element);
    /// Moves the element vertically so its footprint's bottom lies just above the road surface
    /// below it; unchanged when there is no surface there.
    static void SnapToRoad(GameWorldMap& map, MapElement& element);
    /// World box around the element's enabled colliders on active objects; without any, around
    /// its renderers on active objects; without those, an empty box at its position.
    static Bounds Footprint(const MapElement& element);
    /// Whether a footprint lies inside one branch along its whole depth, with road surface under
    /// its edges and centre; leavePassage also asks for a free lane beside it.
    static bool Fits(GameWorldMap& map, const Bounds& bounds, bool inner, bool leavePassage);

private:
    static bool OverlapsObstacle(GameWorldMap& map, const MapElement& element, const Bounds& bounds);
    static bool PlaceOnTrack(GameWorldMap& map, MapElement& element, const Vec3& filePosition,
                             const Quat& fileRotation);
    /// The path for kinds that do not bind: keep, move to a fitting spot, or deactivate.
    static bool PlaceGeneral(GameWorldMap& map, MapElement& element, const Vec3& filePosition,
                             const Quat& fileRotation, bool testedInner);

    /// Lateral offsets from a branch's centre line to try, in order.
    struct Offsets {
        float at[3];
        int count;
    };
    /// Tries the element on each branch under the file position (on a fork, the branch on the
    /// element's side of the map first), turned to the branch's heading, at the offsets
    /// offsetsOf(sample, footprint) gives; judge(sample, footprint) sees each trial and answers
    /// true to stop there. True when a judge stopped the search.
    template <class OffsetsOf, class Judge>
    static bool TryPoses(GameWorldMap& map, MapElement& element, const Vec3& filePosition,
                         const Quat& fileRotation, OffsetsOf offsetsOf, Judge judge);
    static void RestorePose(MapElement& element, const Vec3& position, const Quat& rotation);

    static constexpr float sLateralSlack = 0.3f;   // metres kept off each branch edge
    static constexpr float sGeneralSlack = 0.4f;   // the same, for kinds that do not bind
    static constexpr float sWindowMargin = 0.15f;  // metres, at right angles to the branch
    static constexpr float sFitMargin = 0.2f;      // metres, at right angles to the branch
    static constexpr float sObstacleClearance = 0.25f;
    static constexpr float sObstacleNeighbourhood = 2.0f;  // metres along z
    static constexpr float sFreePassage = 1.8f;            // metres of road a rider needs
    static constexpr float sOverlapPenalty = 5.0f;
    static constexpr float sGoodEnough = 0.05f;
    static constexpr float sSurfaceLift = 0.02f;  // metres above the surface hit
    static constexpr float sFitStep = 1.0f;       // metres between depth samples in Fits
};
