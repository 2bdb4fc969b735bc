/*
 * Turns pointer callbacks into a pressed state, fades, haptics and clicks, with mTouched as the
 * state between them. Press and Release do nothing when the state already matches, so the drag
 * handler can call one of them on every event. Both fades share the canvas group's tween id, and
 * StopFade runs before a new one starts so that only one drives alpha. Separately, Update counts
 * down real time and reports an ad button.
 */
#include "game/app/shell/CustomButton.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"

CustomButton* CustomButton::TakeOver(SceneObject& node, std::function<void()> onClick) {
    if (Button* own = node.GetComponent<Button>()) own->setEnabled(false);
    if (Graphic* graphic = node.GetComponent<Graphic>()) graphic->setRaycastTarget(true);
    CustomButton* button = node.GetComponent<CustomButton>();
    if (!button) button = node.AddComponent<CustomButton>();
    if (onClick) button->onClick.Add(std::move(onClick));
    return button;
}

namespace {
void Haptic(QZApplication::TapticImpactType type) {
    if (QZApplication* shell = QZApplication::Current()) shell->TapticImpact(type);
}
}  // namespace

void CustomButton::SetAdsTag(eAdsTag tag) {
    adTrack = tag;
    mDelayTrackAd = sShownDelay;
    mHasTrackAd = false;
}

void CustomButton::OnCreate() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = object().AddComponent<CanvasGroup>();
    mCanvasGroup = group;
}

void CustomButton::OnEnable() {
    StopFade();
    if (CanvasGroup* group = mCanvasGroup.Get()) group->setAlpha(1.0f);
    mTouched = false;
    mDelayTrackAd = sShownDelay;
    mHasTrackAd = false;
}

void CustomButton::OnDisable() {
    // A fade still running would go on writing alpha over the disabled value.
    StopFade();
    if (CanvasGroup* group = mCanvasGroup.Get()) group->setAlpha(sDisabledAlpha);
    mTouched = false;
}

void CustomButton::Update(float) {
    if (mHasTrackAd) return;
    mDelayTrackAd -= world().clock().unscaledDeltaTime();
    if (mDelayTrackAd >= 0.0f) return;
    // Set before the tag is checked, so a button without a tag stops counting as well. With frames
    // of 0.25 s the delay goes 0.6, 0.35, 0.1, -0.15, and the third frame gets here.
    mHasTrackAd = true;
    if (adTrack != eAdsTag::none && GameManager::config())
        GameManager::TrackAd(eTrackAdBehavior::gt_ad_button_show, adTrack, std::string(), 0);
}

void CustomButton::OnPointerDown(PointerEventData&) {
    Press();
}

void CustomButton::OnPointerUp(PointerEventData&) {
    if (mTouched) {
        onClick.Raise();
        onClickWithSender.Raise(*this);
        if (NeedClickUpSound) SampleSound2D::PlayEffect(sClickSoundKey);
        Haptic(QZApplication::TapticImpactType::Medium);
    }
    // Comes after the handlers, which therefore still see pressed() as true. If OnDisable ran
    // during one of them, mTouched is already false and this leaves the disabled alpha in place.
    Release();
}

void CustomButton::OnBeginDrag(PointerEventData&) {}

void CustomButton::OnDrag(PointerEventData& data) {
    // Climbs from the object under the pointer, so a label or icon inside the button counts as the
    // button itself.
    for (const SceneObject* over = data.pointerCurrentRaycast.object.Get(); over;) {
        if (over == &object()) {
            Press();
            return;
        }
        const Transform* parent = over->transform().parent();
        over = parent ? &parent->object() : nullptr;
    }
    Release();
}

void CustomButton::OnEndDrag(PointerEventData&) {}

void CustomButton::Press() {
    if (mTouched) return;
    StopFade();
    if (CanvasGroup* group = mCanvasGroup.Get())
        Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, sPressedAlpha, sFadeSeconds)
            .SetEase(Ease::Linear)
            .SetUnscaledTime()
            .SetId(TweenId(group));
    Haptic(QZApplication::TapticImpactType::Light);
    mTouched = true;
}

void CustomButton::Release() {
    if (!mTouched) return;
    StopFade();
    if (CanvasGroup* group = mCanvasGroup.Get())
        Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, sFadeSeconds)
            .SetEase(Ease::Linear)
            .SetUnscaledTime()
            .SetId(TweenId(group));
    mTouched = false;
}

void CustomButton::StopFade() {
    if (CanvasGroup* group = mCanvasGroup.Get()) Tweens::Kill(TweenId(group));
}
