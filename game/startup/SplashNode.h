#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CanvasGroup;
class SceneObject;
class Transform;
struct PointerEventData;

/// The older start-up sequence on the boot scene's "SplashNode": the healthy-gaming notice,
/// the maker's and the channel's partners' logos, an optional patent notice, then the
/// tracking-permission prompt or the privacy consent, each by the channel's switches, and
/// then the caller's continuation. Idle until Show: it draws nothing and catches no touch.
class SplashNode final : public Component {
public:
    static constexpr float sLogoGrowSeconds = 4.0f;
    static constexpr float sLogoScale = 1.06f;
    static constexpr float sFadeSeconds = 0.3f;
    static constexpr float sLogoSeconds = 3.0f;
    static constexpr float sPatentSeconds = 2.0f;
    static constexpr float sTrackingWaitSeconds = 3.0f;

    void OnCreate() override;

    /// Starts the sequence; `callback` runs once it is through.
    void Show(std::function<void()> callback);
    void PlayLogoPhase();
    void RequestATT();
    /// The one tracking-permission request; later calls (the tap and the timer) do nothing.
    void OnTriggerATTRequest();

    bool hasTriggerATTRequest() const { return mHasTriggerATTRequest; }

private:
    SceneObject* Node(Ref<SceneObject>& cache, const char* name);
    CanvasGroup* Group(Ref<SceneObject>& cache, const char* name);
    void SetActive(Ref<SceneObject>& cache, const char* name, bool active);
    void EndLogoPhase();
    void Complete();
    void OnClickATT(const PointerEventData&);

    std::function<void()> onCompleted;
    bool mHasTriggerATTRequest = false;

    Ref<SceneObject> mLogoNode, mQuorvelLogo, mZelvoLogo, mZarvikLogo, mBrontavixLogo, mFennothLogo;
    Ref<SceneObject> mTipsNode, mHealthTips, mPatents, mATT, mCanvas;
};
