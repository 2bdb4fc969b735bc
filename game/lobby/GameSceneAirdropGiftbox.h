#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
class Transform;
struct PointerEventData;

/// The lobby's gift chest: it waits, drops from above the top edge onto its landing point in
/// 6 s and reports a tap. All its timing is real time, so a paused game does not hold it.
class GameSceneAirdropGiftbox : public Component {
public:
    static constexpr const char* sTemplatePath = "UI/Prefabs/GameScene/GameSceneAirdropGiftbox";
    static constexpr float cDisplayInterval = 120.0f;  // seconds after a tap
    /// On the 1090 × 1920 design screen, from the parent's centre.
    static inline const Vec2 DesignLanding{0.0f, -550.0f};
    /// Real seconds since start-up at which the next drop is due; kept across scene loads.
    static inline float sNextShowTime = 120.0f;

    Event<> onClick;

    /// The chest template under `parent` with the component on it.
    static GameSceneAirdropGiftbox* Create(Transform* parent);

    /// Activates the chest and waits again for the due time (at least 1 s).
    void Show();
    /// Stops the wait and the drop and deactivates the chest.
    void Hide();
    /// A development entry: drops the chest at once.
    void ForceDropNow();

    bool IsWaiting() const { return mWaitTween.IsActive(); }
    bool IsDropping() const { return mDropTween.IsActive(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static constexpr float sDropSeconds = 6.0f;
    static constexpr float sMaxWaitSeconds = 120.0f;
    static constexpr float sMinWaitSeconds = 1.0f;

    void OnTouchBegin(const PointerEventData& data);
    void PlayChest();
    void ResetState();
    void KillDrop();
    void StartDrop();
    void SetTouchable(bool touchable);
    SceneObject* Child(const char* name);

    TweenHandle mWaitTween;
    TweenHandle mDropTween;
    Ref<RectTransform> mChestRect;
    Ref<CanvasGroup> mGroup;
    Ref<SceneObject> mGiftTop;
    bool mGiftTopLooked = false;
    static const bool sResetRegistered;
};
