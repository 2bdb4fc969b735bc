#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "game/app/shell/PopupView.h"

class RectTransform;
struct PointerEventData;

/// The settings layout: three switches, the steering slider, the legal links, the version line
/// and a close button. Every change goes to its owner at once; the slider's on release, or
/// when the view goes away mid-drag. The switches and the slider are drawn here as a track
/// and a knob rather than the toolkit's, whose value rules differ.
class OutGameSettingsView : public PopupView {
public:
    static constexpr const char* Panel = "PanelBackground/";
    static inline const Color SwitchOnColor = Color(49 / 255.0f, 181 / 255.0f, 95 / 255.0f, 1.0f);
    static inline const Color SwitchOffColor = Color(52 / 255.0f, 52 / 255.0f, 52 / 255.0f, 1.0f);
    static constexpr float sSwitchTweenSeconds = 0.3f;  // real time
    static constexpr float sCentreDetent = 12.0f;       // canvas units either side of the middle

    /// Throws InvalidOperation "Settings prefab missing <path>" at the first missing node.
    void Initialize(std::function<void()> onClose, std::function<void()> onPrivacy,
                    std::function<void()> onAgreement);

    using PopupView::BindButton;
    /// A switch whose track is at Panel + "ToggleSettingsArea/" + `path`.
    void BindSwitch(const std::string& path, std::function<bool()> read, std::function<void(bool)> write);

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
    std::string MissingText(std::string_view path) const override;

private:
    static constexpr float sFitWidth = 0.84f;
    static constexpr float sFitHeight = 0.9f;

    bool mInitialized = false;
    Ref<RectTransform> mSliderHandle;
    float mPendingSensitivity = 0.0f;
    bool mSensitivityDirty = false;
    Vec2 mPreviousRootSize;
    Rect mPreviousSafeArea;
};
