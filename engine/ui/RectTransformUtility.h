#pragma once
#include <optional>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/CameraView.h"

class RectTransform;

/// Conversions between screen pixels (origin bottom-left) and rect spaces. Without a
/// camera the screen is the world's xy plane (overlay canvases); with one, the point
/// becomes the camera's ray and meets the rect's plane.
class RectTransformUtility {
public:
    /// False when the ray runs parallel to the rect's plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const std::optional<CameraView>& camera, Vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const std::optional<CameraView>& camera, Vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const std::optional<CameraView>& camera);
    static Vec2 WorldToScreenPoint(const std::optional<CameraView>& camera, const Vec3& worldPoint);
};
