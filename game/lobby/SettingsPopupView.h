#pragma once
#include <span>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "game/app/shell/PopupView.h"

class RectTransform;
struct PointerEventData;

/// What the lobby's settings view and the pause view share: the steering-sensitivity slider
/// drawn as a track and a knob (snapped to the middle near it, stored on release and at the
/// latest when the view goes away), and the panel refitted into the safe area late in each frame,
/// but only when the view's size or the safe area changed.
class SettingsPopupView : public PopupView {
public:
    static constexpr float sCentreSnap = 12.0f;  // knob-parent units either side of the middle
    static constexpr float sFitWidth = 0.84f;    // shares of the safe area the panel may take
    static constexpr float sFitHeight = 0.9f;

    /// A switch row: its path under the switch area and the setting it reads and writes.
    struct SwitchSetting {
        const char* path;
        bool (*read)();
        void (*write)(bool on);
    };
    /// Sound effects, music and vibration, in their rows' order.
    static std::span<const SwitchSetting> SwitchSettings();

    /// How far a knob may move either side of its parent's centre; 0 when it does not fit.
    static float HandleTravel(const RectTransform& knob);
    static void SetHandleX(RectTransform& knob, float x);

    void ChangeSensitivity(const PointerEventData& data);
    /// Stores the slider's pending value, if any; nothing otherwise.
    void CommitSensitivity();
    /// Refits the panel into the safe area when the view's size or the safe area changed.
    void RefreshLayout();

    void LateUpdate(float dt) override;
    void OnDisable() override;

    RectTransform* sliderHandle() const { return mSliderHandle.Get(); }
    float pendingSensitivity() const { return mPendingSensitivity; }
    bool sensitivityDirty() const { return mSensitivityDirty; }

protected:
    Ref<RectTransform> mSliderHandle;
    bool mInitialized = false;  // set at the end of the subclass's Initialize

private:
    float mPendingSensitivity = 0.0f;
    bool mSensitivityDirty = false;
    Vec2 mPreviousRootSize;
    Rect mPreviousSafeArea;
};
