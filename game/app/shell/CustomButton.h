#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "game/data/eAdsTag.h"

/// The press-feedback button every view binds its controls to: pressing fades it to 0.3,
/// releasing fades it back; a release while still pressed clicks. Dragging off the button
/// releases it and dragging back presses it again. An ad button reports itself once it has
/// been visible for a moment (real time) after each enable or tag change.
class CustomButton : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    static constexpr const char* sClickSoundKey = "1012";

    /// Makes `node` one of ours: its toolkit button stops answering, its graphic takes touches
    /// and its CustomButton (added when missing) calls `onClick` on a tap.
    static CustomButton* TakeOver(SceneObject& node, std::function<void()> onClick);

    eAdsTag adTrack = eAdsTag::none;
    Event<> onClick;
    Event<CustomButton&> onClickWithSender;
    bool NeedClickUpSound = true;

    /// Sets the placement shown on this button and restarts the shown countdown.
    void SetAdsTag(eAdsTag tag);

    bool pressed() const { return mTouched; }
    CanvasGroup* canvasGroup() const { return mCanvasGroup.Get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    static constexpr float sPressedAlpha = 0.3f;
    static constexpr float sDisabledAlpha = 0.6f;
    static constexpr float sFadeSeconds = 0.1f;
    static constexpr float sShownDelay = 0.6f;  // real seconds before an ad button reports itself

    void Press();
    void Release();
    void StopFade();

    float mDelayTrackAd = 1.0f;  // seconds
    bool mHasTrackAd = false;
    Ref<CanvasGroup> mCanvasGroup;
    bool mTouched = false;
};
