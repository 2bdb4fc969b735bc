#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/eAdsTag.h"
#include "game/lobby/TaskDisplayView.h"

class TaskManager;
class TaskNode;
class Transform;

/// The daily task popup: pays every completed task in gems by itself, completes an open task
/// or refreshes a fully claimed set for a rewarded ad, and refreshes by itself once the local
/// day has turned. Ticks once a second of real time, so a paused race does not stop it.
class TaskPanel : public PopupPanel {
public:
    static constexpr const char* sLayoutName = "TaskDisplayPanel";

    /// Opens the popup under `parent`. Throws InvalidOperation for a missing holder or template
    /// (nothing is built) or a missing node of the layout.
    static void Create(Transform* parent, std::function<void()> closeCallback);
    /// After a race: the popup only when a task waits to be paid; otherwise the tasks are saved
    /// and `closeCallback` runs before this returns.
    static void CreateWhenHasCompletedTask(Transform* parent, std::function<void()> closeCallback);

    void OnCreate() override;
    void Update(float dt) override;

    /// Pays, refreshes when due and renders; nothing while an ad runs or the popup closes.
    void Tick();
    void SettleCompleted();
    void ClosePanel();
    void CompleteWithAd(const std::shared_ptr<TaskNode>& node);
    void RefreshWithAd();
    /// One rewarded ad under the busy guard; `successAction` runs on the first earned answer
    /// while the popup lives, and a tick follows whatever the answer.
    void RunAd(eAdsTag tag, std::function<void()> successAction);

    bool busy() const { return mBusy; }
    bool isClosing() const { return mPanelClosing; }
    TaskDisplayView* view() const { return mView.Get(); }

private:
    void Render();

    Ref<TaskManager> mManager;
    Ref<TaskDisplayView> mView;
    bool mBusy = false;
    bool mPanelClosing = false;  // set once by ClosePanel
    double mNextTick = 0;        // real seconds since start
};
