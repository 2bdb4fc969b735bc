/*
 * Gives popups their shared entrance and a close that acts once. OnCreate sets each start pose and
 * starts tweens that run side by side, so nothing waits for another part to finish. The dimmer and
 * frame are looked up by the names "bg" and "frame", and a layout without one skips that effect.
 */
#include "game/app/shell/PopupPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/GameManager.h"

void PopupPanel::OnCreate() {
    ZelvadDisplayAds::ObservePopup(&object());
    Dim();
    BringToFront();
    DropFrame();
    ScaleIn();
}

void PopupPanel::Close() {
    if (mClosing) return;
    // Set before the event, so a handler that calls Close again returns at the check above.
    mClosing = true;
    world().Destroy(&object());
    onClose.Raise();
}

void PopupPanel::DisableChildRaycastsExceptDimmer(const Component& root) {
    for (Graphic* graphic : root.object().GetComponentsInChildren<Graphic>(true))
        graphic->setRaycastTarget(graphic->object().name() == "bg");
}

void PopupPanel::ApplyTextKeys(const SceneObject& root) {
    GameManager::ApplyTextKeys(root, true);
}

void PopupPanel::Dim() {
    Image* dimmer = QZUtils::FindComponent<Image>(&object(), "bg");
    if (!dimmer) return;
    // The dimmer takes hits itself, which keeps taps from reaching graphics behind it.
    dimmer->setRaycastTarget(true);
    dimmer->setColor(Color(0.04f, 0.04f, 0.08f, sDimmerFrom));
    Tweens::To<float>([dimmer] { return dimmer->color().a; },
                      [dimmer](float a) {
                          Color c = dimmer->color();
                          c.a = a;
                          dimmer->setColor(c);
                      },
                      sDimmerTo, sDimmerSeconds)
        .SetTarget(dimmer)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
}

void PopupPanel::BringToFront() {
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    // A canvas on the popup itself is not one above it.
    if (canvas && &canvas->object() == &object()) {
        Transform* parent = transform().parent();
        canvas = parent ? parent->object().GetComponentInParent<Canvas>(true) : nullptr;
    }
    if (!canvas) return;
    Transform* chosen = transform().parent();
    // Under canvas > layer > popup the layer moves to the end; under canvas > popup the popup
    // itself does. Only the order among the chosen transform's siblings changes.
    if (!chosen || chosen == &canvas->transform()) chosen = &transform();
    chosen->SetAsLastSibling();
}

void PopupPanel::DropFrame() {
    SceneObject* frame = QZUtils::FindObjectByName(&object(), "frame");
    if (!frame) return;
    Transform& t = frame->transform();
    // The frame's resting place is local zero, so x and z are set here and only y is left to the
    // tween.
    t.setLocalPosition(Vec3(0.0f, sFrameDropHeight, 0.0f));
    t.setLocalEulerAngles(Vec3(sFrameTiltDegrees, sFrameTiltDegrees, 0.0f));
    Tweens::LocalRotate(t, Vec3::Zero(), sFrameSeconds).SetEase(Ease::OutBounce).SetUnscaledTime();
    Tweens::LocalMoveY(t, 0.0f, sFrameSeconds).SetEase(Ease::OutBounce).SetUnscaledTime();
}

void PopupPanel::ScaleIn() {
    const std::vector<Transform*> parts = popupTransforms();
    for (size_t i = 0; i < parts.size(); ++i) {
        Transform* part = parts[i];
        if (!part) continue;
        // Zeroed now, before the delay, so later parts stay hidden until their turn.
        part->setLocalScale(Vec3::Zero());
        Tweens::Scale(*part, Vec3::One(), sScaleSeconds)
            .SetEase(Ease::OutBack)
            .SetDelay(float(i) * sScaleSeconds)
            .SetUnscaledTime();
    }
}
