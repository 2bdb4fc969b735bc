#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class Collider;
class SceneObject;

/// One road segment of a map, authored or appended beyond the authored road.
struct MapSegmentObject {
    float length = 0.0f;                       // metres along z
    std::string path;                          // template resource path
    Ref<SceneObject> segmentObject;            // none until spawned
    int32_t theme30Id = 0;                     // forked-road piece id; 0 for none
    std::vector<Ref<Collider>> roadColliders;  // forked-road segments only
};
