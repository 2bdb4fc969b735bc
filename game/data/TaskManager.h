#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/tables/TableEnums.h"

class TaskNode;

/// The three daily tasks, their saved progress and the refresh time. A component on the
/// application object, one for the run; the race feeds the counters (memory only) and the task
/// popup saves. Main thread only.
class TaskManager final : public Component {
public:
    static constexpr const char* sArchivesKey = "task_archives";
    static constexpr const char* sRefreshTimeKey = "task_refresh_time";  // local seconds since year 1
    static constexpr const char* sSeekIndexKey = "task_seekindex";

    /// The run's manager; the first call adds it to the application object, so call it only after
    /// GameManager::Init (whose save-epoch check may clear the store).
    static TaskManager* Instance();

    /// The current tasks. Shared: a popup keeps its own copy of the list across a refresh.
    const std::vector<std::shared_ptr<TaskNode>>& taskNodes() const { return mTaskNodes; }
    /// A task is done and not yet claimed.
    bool hasCompletedTask() const;
    /// Every task is claimed; true for an empty list.
    bool allTaskGetted() const;
    /// Local seconds until the refresh time; never below 0.
    int32_t refreshRemainingTimes() const;
    bool canRefresh() const;
    /// Local seconds since year 1 when a fully claimed set may be replaced.
    int64_t refreshTime() const { return mRefreshTime; }

    /// The next three rows of the task table in file order; the last three once the end is reached.
    void ResetTask();
    /// Writes the tasks as one compact JSON array and saves the store.
    void Save();
    /// The refresh time becomes the coming local midnight, saved.
    void ResetRefreshTime();

    void BeatPlayer() { Complete(TaskType::beat, 1); }
    void Win() { Complete(TaskType::win, 1); }
    void Pass() { Complete(TaskType::pass, 1); }
    void PassWithFullBlood() { Complete(TaskType::fullBloodPass, 1); }
    void Accelerate() { Complete(TaskType::accelerate, 1); }
    void HitTreasure() { Complete(TaskType::treasure, 1); }
    void GetCoin(int32_t count) { Complete(TaskType::coin, count); }
    /// Metres driven, whole.
    void DriveMeters(int32_t count) { Complete(TaskType::meters, count); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    /// Adds `count` to every active task of `kind`; counts below 1 do nothing.
    void Complete(TaskType kind, int32_t count);
    void LoadRefreshTime();
    void LoadArchives();

    static inline Ref<TaskManager> sInstance;
    static const bool sResetRegistered;  // a fresh host starts without one

    std::vector<std::shared_ptr<TaskNode>> mTaskNodes;
    int64_t mRefreshTime = 0;
};
