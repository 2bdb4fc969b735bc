/*
 * Converts the screen's safe area into a rectangle's local space and cuts it to that rectangle.
 * ClampedSafeCorners does the conversion and the two other methods differ in how they treat an
 * empty result: SafeCornersWithArea refuses it, GetLocalBounds falls back to the whole rectangle.
 * No state is kept, so each call reads the safe area afresh.
 */
#include "game/app/kit/SafeAreaLayoutUtility.h"

#include <algorithm>
#include <optional>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"

bool SafeAreaLayoutUtility::ClampedSafeCorners(const RectTransform& root, const Canvas* canvas, Vec2& min,
                                               Vec2& max) {
    std::optional<CameraView> camera;
    if (canvas && canvas->renderMode() != RenderMode::ScreenSpaceOverlay) camera = canvas->eventCamera();
    const Rect safe = root.world().Service<Screen>().safeArea();
    // The second conversion is skipped when the first fails, so after false the corners may be
    // half written and mean nothing.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(root, Vec2(safe.x, safe.y), camera, min) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(root, Vec2(safe.xMax(), safe.yMax()),
                                                                  camera, max))
        return false;
    const Rect area = root.rect();
    // Clamping can leave the corners crossed: a safe area starting at x 120 beside a rectangle
    // ending at 100 gives min.x 120 and max.x 100. Callers recognise an empty result by this.
    min.x = std::max(min.x, area.x);
    min.y = std::max(min.y, area.y);
    max.x = std::min(max.x, area.xMax());
    max.y = std::min(max.y, area.yMax());
    return true;
}

bool SafeAreaLayoutUtility::SafeCornersWithArea(const RectTransform& root, const Canvas* canvas, Vec2& min,
                                                Vec2& max) {
    // The strict comparison refuses crossed corners and also a zero width or height.
    return ClampedSafeCorners(root, canvas, min, max) && max.x - min.x > 0.0f && max.y - min.y > 0.0f;
}

bool SafeAreaLayoutUtility::GetLocalBounds(const RectTransform* root, const Canvas* canvas, Vec2& min,
                                           Vec2& max) {
    min = Vec2::Zero();
    max = Vec2::Zero();
    if (!root || !ClampedSafeCorners(*root, canvas, min, max)) {
        // Zeroed again because the failed conversion may already have written one corner.
        min = Vec2::Zero();
        max = Vec2::Zero();
        return false;
    }
    if (max.x <= min.x || max.y <= min.y) {
        const Rect area = root->rect();
        min = Vec2(area.x, area.y);
        max = Vec2(area.xMax(), area.yMax());
    }
    return true;
}
