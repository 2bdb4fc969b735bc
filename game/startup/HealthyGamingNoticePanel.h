#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"

class SceneObject;

/// The healthy-gaming notice: a full-screen page on its own overlay canvas
/// (sorting order 1000) that swallows every touch while it exists. On unscaled
/// time it waits 0.3 s, fades in over 0.3 s, holds 2.4 s, then (unless kept
/// visible) fades out over 0.3 s and closes; then it calls back.
class HealthyGamingNoticePanel : public Component {
public:
    static constexpr const char* sPrefabPath = "UI/Prefabs_1/Popup3/HealthyGamingNoticePanel";
    static constexpr int sSortingOrder = 1000;

    /// Null when the template is missing: the error is logged and `callback` has run
    /// before this returns.
    static HealthyGamingNoticePanel* Show(std::function<void()> callback, bool keepVisible);

    /// Drops the callback, stops the sequence without completing it and destroys the
    /// canvas. Safe to call twice and after completion.
    void Close();
    /// The sequence's end.
    void Complete();

    bool keepVisible() const { return mKeepVisible; }
    SceneObject* canvasObject() const { return mCanvasObject.Get(); }

    void OnDestroy() override;

private:
    Ref<SceneObject> mCanvasObject;
    SequenceHandle mPlayback;
    std::function<void()> mOnCompleted;
    bool mKeepVisible = false;
};
