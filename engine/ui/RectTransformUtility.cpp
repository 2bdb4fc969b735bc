/*
 * Converts between screen pixels and points on a rect's plane. A screen point becomes a world ray,
 * the ray is cut with the plane, and the hit is taken into local space, where the containment test
 * compares it with the rect. Each step builds on the one before and passes its failure on. Without
 * a camera, world x and y are taken as screen pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/math/Vec4.h"
#include "engine/ui/RectTransform.h"

namespace {

/// World-space ray of a screen point: along +z for overlays, through the camera otherwise.
void ScreenRay(Vec2 screen, const std::optional<CameraView>& camera, Vec3& origin, Vec3& direction) {
    if (!camera) {
        origin = Vec3(screen.x, screen.y, -10000.0f);
        direction = Vec3(0.0f, 0.0f, 1.0f);
        return;
    }
    const Rect& px = camera->pixelRect;
    // Maps pixels to -1 to 1: x 600 in a view starting at 0 and 800 wide gives 0.5. An empty view
    // yields the centre instead of a division by zero.
    const float nx = px.width > 0.0f ? (screen.x - px.x) / px.width * 2.0f - 1.0f : 0.0f;
    const float ny = px.height > 0.0f ? (screen.y - px.y) / px.height * 2.0f - 1.0f : 0.0f;
    const Mat4 inverse = camera->worldToClip.Inverse();
    // Unprojecting the same point at both depth ends gives two world points, and the ray runs
    // through them.
    const Vec3 nearPoint = inverse.MultiplyPoint(Vec3(nx, ny, -1.0f));
    const Vec3 farPoint = inverse.MultiplyPoint(Vec3(nx, ny, 1.0f));
    origin = nearPoint;
    direction = (farPoint - nearPoint).Normalized();
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const std::optional<CameraView>& camera,
                                                              Vec3& worldPoint) {
    Vec3 origin;
    Vec3 direction;
    ScreenRay(screenPoint, camera, origin, direction);
    const Vec3 normal = rect.rotation() * Vec3(0.0f, 0.0f, 1.0f);
    const float denom = Vec3::Dot(normal, direction);
    // The ray runs almost parallel to the plane, so there is no usable crossing; worldPoint is
    // left unwritten.
    if (std::fabs(denom) < 1e-6f) return false;
    // Distance along the ray at which it meets the plane through the rect's pivot.
    const float t = Vec3::Dot(rect.position() - origin, normal) / denom;
    worldPoint = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const std::optional<CameraView>& camera,
                                                              Vec2& localPoint) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    // Local space has the pivot at the origin, as rect() does, so rotated and scaled rects need no
    // special case.
    const Vec3 local = rect.InverseTransformPoint(world);
    localPoint = Vec2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const std::optional<CameraView>& camera) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect.rect();
    // Points on an edge count as inside, on all four sides.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vec2 RectTransformUtility::WorldToScreenPoint(const std::optional<CameraView>& camera,
                                              const Vec3& worldPoint) {
    if (!camera) return Vec2(worldPoint.x, worldPoint.y);
    const Vec3 ndc = camera->worldToClip.MultiplyPoint(worldPoint);
    const Rect& px = camera->pixelRect;
    // Reverses the mapping in ScreenRay: 0.5 in a view starting at 0 and 800 wide gives 1.5 * 0.5
    // * 800 = 600.
    return Vec2(px.x + (ndc.x + 1.0f) * 0.5f * px.width, px.y + (ndc.y + 1.0f) * 0.5f * px.height);
}
