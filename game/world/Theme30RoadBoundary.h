#pragma once
#include "engine/core/Component.h"

/// Marks the boundary colliders of the forked-road theme. The race scene takes a marker below the
/// map root as the sign of a forked-road level, and a rider's boundary ray treats a marked wall
/// differently from the plain road edges. It carries nothing and does nothing.
class Theme30RoadBoundary final : public Component {};
