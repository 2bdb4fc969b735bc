/*
 * Insets the rectangle transform on its own object by the safe-area margins, taken as fractions of
 * its size.
 */
#include "game/app/kit/ScreenAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/app/kit/QZUtils.h"

void ScreenAdapter::OnCreate() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // Read before either offset is written, because the offsets change the rectangle. A width of
    // 1000 and a left margin of 0.05 give 50.
    const Rect r = rect->rect();
    const float w = r.width;
    const float h = r.height;
    rect->setOffsetMax(Vec2(-w * QZUtils::safeAreaRight(), -h * QZUtils::safeAreaTop()));
    rect->setOffsetMin(Vec2(w * QZUtils::safeAreaLeft(), h * QZUtils::safeAreaBottom()));
}
