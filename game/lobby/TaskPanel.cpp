/*
 * Runs the task popup as a once-a-second cycle of paying, resetting and drawing. OnCreate wires
 * the view's buttons to ClosePanel, CompleteWithAd and RefreshWithAd, and Update drives Tick. Both
 * ad paths go through RunAd, which holds mBusy until the answer and then ticks, so an ad only
 * changes task state and the payment stays in SettleCompleted. While mBusy or mPanelClosing is
 * set, ticks and button actions return at once.
 */
#include "game/lobby/TaskPanel.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/data/GameManager.h"
#include "game/data/TaskManager.h"
#include "game/data/TaskNode.h"
#include "game/data/tables/TaskTemplate.h"
#include "game/lobby/TaskDisplayResources.h"

namespace {

// Compares pointers, not contents, so a node from a replaced list is not found even if it
// describes the same task.
bool Holds(const TaskManager& manager, const std::shared_ptr<TaskNode>& node) {
    const auto& nodes = manager.taskNodes();
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace

void TaskPanel::Create(Transform* parent, std::function<void()> closeCallback) {
    PopupBuilder::Create<TaskPanel, TaskDisplayView>(parent, TaskDisplayResources::sHolderName, sLayoutName,
                                                     TaskDisplayResources::sMissingMessage,
                                                     std::move(closeCallback));
}

void TaskPanel::CreateWhenHasCompletedTask(Transform* parent, std::function<void()> closeCallback) {
    TaskManager* manager = TaskManager::Instance();
    if (manager->hasCompletedTask()) {
        Create(parent, std::move(closeCallback));
        return;
    }
    manager->Save();
    if (closeCallback) closeCallback();
}

void TaskPanel::OnCreate() {
    PopupPanel::OnCreate();
    mManager = TaskManager::Instance();
    mView = GetComponentInChildren<TaskDisplayView>(true);
    TaskDisplayView* view = mView.Get();
    if (!view) return;
    view->Initialize([this] { ClosePanel(); },
                     [this](const std::shared_ptr<TaskNode>& node) { CompleteWithAd(node); },
                     [this] { RefreshWithAd(); });
    // A task finished in the race shows as done, not yet paid, until the first tick.
    Render();
}

void TaskPanel::Update(float) {
    const double now = world().clock().realtimeSinceStartup();
    if (now < mNextTick) return;
    // Counted from now and not from the missed due time, so a long stall is followed by one tick
    // instead of a burst. The initial zero makes the first update tick.
    mNextTick = now + 1.0;
    Tick();
}

void TaskPanel::Render() {
    TaskDisplayView* view = mView.Get();
    TaskManager* manager = mManager.Get();
    if (view && manager) view->Render(*manager, mBusy);
}

void TaskPanel::Tick() {
    if (mBusy || mPanelClosing || !mManager) return;
    // Paying comes before the reset, which may replace the list and with it a finished task that
    // was not paid yet.
    SettleCompleted();
    if (mManager->canRefresh()) mManager->ResetTask();
    Render();
}

void TaskPanel::SettleCompleted() {
    TaskManager* manager = mManager.Get();
    if (!manager) return;
    // Works on a copy, so the loop does not depend on the manager's own list while the calls below
    // change its state.
    const std::vector<std::shared_ptr<TaskNode>> nodes = manager->taskNodes();
    for (const std::shared_ptr<TaskNode>& node : nodes) {
        if (node->state() != TaskNode::State::completed) continue;
        const TaskTemplate& task = *node->taskTemplate();
        // Claimed before the gems go in, so no path pays a task twice.
        node->Get();
        GameManager::AddGem(task.gemRewardCount, "completeTask");
        manager->ResetRefreshTime();
        manager->Save();
        GameManager::FlyGemFrom(&transform());
        GameManager::TrackActivity(eTrackActivityType::task, "diamond", task.gemRewardCount, task.key);
    }
}

void TaskPanel::CompleteWithAd(const std::shared_ptr<TaskNode>& node) {
    TaskManager* manager = mManager.Get();
    if (mBusy || mPanelClosing || !manager || !node || !Holds(*manager, node) ||
        node->state() != TaskNode::State::processing)
        return;
    Ref<TaskManager> owner = manager;
    // This only completes the node; the gems follow from the tick that RunAd runs after it.
    RunAd(eAdsTag::reward_complete_task, [owner, node] {
        // The list may have been replaced while the ad ran.
        if (owner && Holds(*owner.Get(), node) && node->state() == TaskNode::State::processing)
            node->CompleteImmediate();
    });
}

void TaskPanel::RefreshWithAd() {
    TaskManager* manager = mManager.Get();
    if (mBusy || mPanelClosing || !manager || !manager->allTaskGetted()) return;
    // The new set is already due, so it is given without an ad.
    if (manager->canRefresh()) {
        manager->ResetTask();
        Tick();
        return;
    }
    const auto& nodes = manager->taskNodes();
    // The first node stands for the whole set: if another one is in front when the ad answers, the
    // set has changed and the reset is skipped.
    std::shared_ptr<TaskNode> first = nodes.empty() ? nullptr : nodes.front();
    Ref<TaskManager> owner = manager;
    RunAd(eAdsTag::reward_refresh_task, [owner, first] {
        // A refresh that happened meanwhile is not repeated.
        TaskManager* current = owner.Get();
        if (current && current->allTaskGetted() && !current->taskNodes().empty() &&
            current->taskNodes().front() == first)
            current->ResetTask();
    });
}

void TaskPanel::RunAd(eAdsTag tag, std::function<void()> successAction) {
    // Set before the ad is requested, because the answer may arrive inside that very call and its
    // settle must come after this.
    mBusy = true;
    Render();
    // The ad layer may answer late, after this popup is gone, and a double may answer twice.
    auto answered = std::make_shared<bool>(false);
    Ref<TaskPanel> self = this;
    auto settle = [self] {
        if (TaskPanel* panel = self.Get()) {
            // Must be cleared before the tick, which does nothing while busy.
            panel->mBusy = false;
            panel->Tick();
        }
    };
    try {
        GameManager::PlayRewardsVideoAds(
            tag, [answered, self, settle, success = std::move(successAction)](bool earned) {
                if (*answered) return;
                *answered = true;
                // With the popup gone the answer is dropped, and the success action does not run.
                if (!self) return;
                try {
                    if (earned && success) success();
                } catch (...) {
                    // A throwing action still has to release the busy guard, or the buttons would
                    // stay off for good.
                    settle();
                    throw;
                }
                settle();
            });
    } catch (...) {
        // If the request failed before any answer, the guard is released here, and a late answer
        // is then ignored. If the answer came first, it has settled already.
        if (!*answered) {
            *answered = true;
            settle();
        }
        throw;
    }
}

void TaskPanel::ClosePanel() {
    if (mBusy || mPanelClosing) return;
    // Set before saving and closing, so a second press or a tick in between finds the popup
    // closing and returns.
    mPanelClosing = true;
    if (TaskManager* manager = mManager.Get()) manager->Save();
    Close();
}
