#pragma once
#include <optional>

#include "engine/math/Vec2.h"
#include "engine/ui/CameraView.h"

/// A component that can veto pointer hits on its object's graphics and those below
/// it (holes in dimmers, masks, canvas groups). screenPoint is in pixels, origin bottom-left.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPoint, const std::optional<CameraView>& camera) = 0;
};
