#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

class RectTransform;

/// Clips everything below it to its rect (axis-aligned in screen space); points
/// outside the rect reach nothing below it.
class RectMask : public Component, public RaycastFilter {
public:
    RectTransform& rectTransform() const;
    bool IsRaycastLocationValid(Vec2 screenPoint, const std::optional<CameraView>& camera) override;
    void OnCreate() override;
};
