/*
 * Writes a rectangle's pivot, anchors, size, position and scale so that it sits about its parent's
 * middle.
 */
#include "game/app/kit/RectPlacement.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void RectPlacement::Centred(RectTransform& rect, Vec2 position, Vec2 size) {
    rect.setPivot(Vec2(0.5f, 0.5f));
    rect.setAnchorMin(Vec2(0.5f, 0.5f));
    rect.setAnchorMax(Vec2(0.5f, 0.5f));
    rect.setLocalScale(Vec3::One());
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
}

void RectPlacement::FitCentred(RectTransform& frame, Vec2 size, const Rect& view, Vec2 low, Vec2 high,
                               Vec2 shares) {
    frame.setPivot(Vec2(0.5f, 0.5f));
    frame.setAnchorMin(Vec2(0.5f, 0.5f));
    frame.setAnchorMax(Vec2(0.5f, 0.5f));
    frame.setSizeDelta(size);
    // The box's middle is taken relative to the view's centre, where both anchors sit: box (0,
    // 0)..(200, 100) in a view centred on (50, 50) gives (50, 0).
    frame.setAnchoredPosition((low + high) * 0.5f - view.Center());
    // A 100 × 50 size in a 200 × 80 box with shares of 1 gives min(2, 1.6) = 1.6, so it shows as
    // 160 × 80.
    const float scale = std::min((high.x - low.x) * shares.x / size.x, (high.y - low.y) * shares.y / size.y);
    frame.setLocalScale(Vec3(scale, scale, 1.0f));
}
