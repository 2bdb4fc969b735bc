#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"

/// Lets taps through the spotlight's dimmer only inside its circular hole.
class GuideSpotlightHoleRaycastFilter final : public Component, public RaycastFilter {
public:
    /// Centre and radius in the overlay's local space (canvas units).
    void SetHoleCenter(Vec2 localCenter, float radius);
    Vec2 holeCenter() const { return mHoleCenter; }
    float holeRadius() const { return mHoleRadius; }

    /// True (the dimmer takes the tap) everywhere but strictly inside or on the hole's edge.
    bool IsRaycastLocationValid(Vec2 screenPoint, const std::optional<CameraView>& camera) override;

    void OnCreate() override;

private:
    Ref<RectTransform> mOverlay;
    Vec2 mHoleCenter;
    float mHoleRadius = 0.0f;
};
