/*
 * Runs the steering slider and the panel fit, and lists the settings behind the switches. A drag
 * goes through ChangeSensitivity, which moves the knob and keeps the new value pending until
 * CommitSensitivity stores it. Layout runs apart from this: LateUpdate calls RefreshLayout every
 * frame once mInitialized is set, and that returns early while the sizes stay the same.
 */
#include "game/lobby/SettingsPopupView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "game/app/kit/RectPlacement.h"
#include "game/app/kit/SafeAreaLayoutUtility.h"
#include "game/app/kit/Sound2D.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"

namespace {

// A rectangle's width, or its size delta's when the layout has not sized it yet.
float WidthOf(const RectTransform& rect) {
    const float width = rect.rect().width;
    return width > 1.0f ? width : rect.sizeDelta().x;
}

}  // namespace

std::span<const SettingsPopupView::SwitchSetting> SettingsPopupView::SwitchSettings() {
    // Sound2D keeps a mute state while a switch shows "on", so the first two entries negate in
    // both directions: switching sound on writes mute = false.
    static constexpr SwitchSetting sSettings[] = {
        {"SoundRow/SoundToggle", [] { return !Sound2D::IsSoundEffectMute(); },
         [](bool on) { Sound2D::setIsSoundEffectMute(!on); }},
        {"MusicRow/MusicToggle", [] { return !Sound2D::IsBackgroundMute(); },
         [](bool on) { Sound2D::setIsBackgroundMute(!on); }},
        {"VibrationRow/VibrationToggle",
         [] {
             // Without a shell the vibration switch reads as off, and its write below does
             // nothing.
             const QZApplication* shell = QZApplication::Current();
             return shell && shell->IsTapticImpactOpened();
         },
         [](bool on) {
             if (QZApplication* shell = QZApplication::Current()) shell->setIsTapticImpactOpened(on);
         }},
    };
    return sSettings;
}

float SettingsPopupView::HandleTravel(const RectTransform& handle) {
    const auto* parent = dynamic_cast<const RectTransform*>(handle.parent());
    const float parentWidth = parent ? WidthOf(*parent) : 0.0f;
    // A parent 400 wide and a knob 60 wide give 200 - 30 = 170 either side. The floor of 0 matters
    // because std::clamp in ChangeSensitivity needs its lower bound not to exceed the upper one.
    return std::max(0.0f, parentWidth / 2.0f - WidthOf(handle) / 2.0f);
}

void SettingsPopupView::SetHandleX(RectTransform& handle, float x) {
    handle.setAnchoredPosition(Vec2(x, handle.anchoredPosition().y));
}

void SettingsPopupView::ChangeSensitivity(const PointerEventData& data) {
    if (data.button != 0) return;
    RectTransform* knob = mSliderHandle.Get();
    if (!knob) return;
    const auto* parent = dynamic_cast<const RectTransform*>(knob->parent());
    if (!parent) return;
    Vec2 local;
    // A pointer position that cannot be mapped leaves both the knob and the pending value as they
    // were.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, data.position,
                                                                  data.pressEventCamera, local))
        return;
    const float travel = HandleTravel(*knob);
    float x = std::clamp(local.x, -travel, travel);
    // Snapping comes before the value is derived, so knob and value agree. With a travel of 170, x
    // = 10 becomes 0 and gives 0.5, while x = 85 gives 255 / 340 = 0.75. Zero travel also gives
    // 0.5, which avoids a division by zero.
    if (std::fabs(x) < sCentreSnap) x = 0.0f;
    SetHandleX(*knob, x);
    mPendingSensitivity = travel > 0.0f ? std::clamp((x + travel) / (2.0f * travel), 0.0f, 1.0f) : 0.5f;
    mSensitivityDirty = true;
}

void SettingsPopupView::CommitSensitivity() {
    if (!mSensitivityDirty) return;
    // Once cleared, a further commit, such as the one from OnDisable, does not store the same
    // value again.
    mSensitivityDirty = false;
    GameManager::setSensitivityFactor(mPendingSensitivity);
}

void SettingsPopupView::OnDisable() {
    // Closing mid-drag, or the scene reloading under the popup, still keeps what was chosen.
    CommitSensitivity();
}

void SettingsPopupView::LateUpdate(float) {
    if (mInitialized) RefreshLayout();
}

// Unlike the common fit, which runs every frame and gives up on a safe area outside the view, this
// one works only when the screen changed and then falls back to the whole view.
void SettingsPopupView::RefreshLayout() {
    auto* root = dynamic_cast<RectTransform*>(&transform());
    RectTransform* panel = frame();
    if (!root || !panel) return;
    const Rect area = root->rect();
    // A view without a size yet is left before anything is remembered, so the next frame tries
    // again.
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    const Rect safe = world().Service<Screen>().safeArea();
    const Vec2 size = area.Size();
    // The size may drift by about 0.00001 units (1e-10 is the squared length) without a refit; the
    // safe area has to compare equal.
    if ((size - mPreviousRootSize).SqrMagnitude() < 1e-10f && safe == mPreviousSafeArea) return;
    mPreviousRootSize = size;
    mPreviousSafeArea = safe;

    Vec2 low;
    Vec2 high;
    if (!SafeAreaLayoutUtility::GetLocalBounds(root, GetComponentInParent<Canvas>(true), low, high)) return;
    const Vec2 authored = frameSize();
    if (authored.x <= 0.0f || authored.y <= 0.0f) return;
    RectPlacement::FitCentred(*panel, authored, area, low, high, Vec2(sFitWidth, sFitHeight));
}
