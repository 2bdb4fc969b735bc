/*
 * Decides for each screen point whether the dimmer takes the tap, by measuring its distance from
 * the hole in the overlay's local space.
 */
#include "game/lobby/GuideSpotlightHoleRaycastFilter.h"

#include "engine/ui/RectTransformUtility.h"

void GuideSpotlightHoleRaycastFilter::OnCreate() {
    mOverlay = dynamic_cast<RectTransform*>(&transform());
}

void GuideSpotlightHoleRaycastFilter::SetHoleCenter(Vec2 localCenter, float radius) {
    mHoleCenter = localCenter;
    mHoleRadius = radius;
}

bool GuideSpotlightHoleRaycastFilter::IsRaycastLocationValid(Vec2 screenPoint,
                                                             const std::optional<CameraView>& camera) {
    RectTransform* overlay = mOverlay.Get();
    // With no overlay or no hole set yet, the dimmer blocks everywhere.
    if (!overlay || mHoleRadius <= 0.0f) return true;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*overlay, screenPoint, camera, local))
        return true;
    // Squared lengths avoid a square root.
    return (local - mHoleCenter).SqrMagnitude() > mHoleRadius * mHoleRadius;
}
