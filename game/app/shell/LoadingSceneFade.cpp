/*
 * Fades one image between clear and opaque to hide a scene change. Enter and Exit both run through
 * FadeTo, which first lifts the image's canvas, then tweens its alpha and hands the callback to
 * the tween's completion. Without an image the callback runs at once, inside the call.
 */
#include "game/app/shell/LoadingSceneFade.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
const TweenId sFadeId("LoadingSceneFade");
}

void LoadingSceneFade::BringCoverToFront() {
    Image* cover = mImage.Get();
    if (!cover) return;
    Canvas* canvas = cover->canvas();
    if (!canvas) return;
    canvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    // Set again before each fade, so a change of mode or order made between Enter and Exit is
    // undone.
    canvas->setSortingOrder(CoverSortingOrder);
}

void LoadingSceneFade::FadeTo(float alpha, std::function<void()> callback) {
    BringCoverToFront();
    Image* cover = mImage.Get();
    if (!cover) {
        // Nothing to fade: go on at once rather than hold the change.
        if (callback) callback();
        return;
    }
    // The tween's lambdas hold a Ref rather than the raw pointer, because the image may be
    // destroyed while the fade still runs.
    Ref<Image> ref(cover);
    Tweens::To<float>([ref] { return ref ? ref->color().a : 0.0f; },
                      [ref](float a) {
                          if (!ref) return;
                          Color c = ref->color();
                          c.a = a;
                          ref->setColor(c);
                      },
                      alpha, sFadeSeconds)
        .SetTarget(this)  // killed with us, so the completion never reaches a destroyed cover
        .SetUnscaledTime()
        .SetId(sFadeId)
        .OnComplete(std::move(callback));
}

void LoadingSceneFade::Enter(std::function<void()> callback) {
    FadeTo(1.0f, std::move(callback));
}

void LoadingSceneFade::Exit(std::function<void()> callback) {
    FadeTo(0.0f, std::move(callback));
}
