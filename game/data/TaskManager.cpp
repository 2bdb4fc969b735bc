/*
 * Holds the current set of tasks, restores it from Prefs when the component is created, and adds
 * progress as race events arrive. OnCreate records the instance, then loads the refresh time and
 * the saved tasks; if no usable task is found, ResetTask starts a new set at the saved seek index.
 * Complete does not write the store, so Save must follow for progress to be kept. The code that
 * replaces a finished set is expected to ask canRefresh first, since ResetTask itself checks
 * neither the time nor the claims.
 */
#include "game/data/TaskManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameManager.h"
#include "game/data/GameShell.h"
#include "game/data/TaskNode.h"
#include "game/data/tables/TaskTemplate.h"

namespace {
constexpr size_t sSetSize = 3;
}  // namespace

const bool TaskManager::sResetRegistered = HostStatics::Add([] { sInstance.Reset(); });

TaskManager* TaskManager::Instance() {
    (void)sResetRegistered;
    if (TaskManager* existing = sInstance.Get()) return existing;
    SceneObject* host = GameShell::CurrentObject();
    if (!host) {
        Log::Warning("[TaskManager] no application shell; the task manager gets an object of its own");
        host = World::Current().CreateObject("TaskManager");
        World::Current().KeepAcrossLoads(host);
    }
    // Nothing is recorded here: OnCreate sets sInstance, and that is what lets later calls return
    // early.
    return host->AddComponent<TaskManager>();
}

void TaskManager::OnCreate() {
    sInstance = Ref<TaskManager>(this);
    LoadRefreshTime();
    LoadArchives();
}

void TaskManager::OnDestroy() {
    // The comparison keeps a component that is not the recorded one from clearing the reference to
    // the one that is.
    if (sInstance.Get() == this) sInstance.Reset();
}

void TaskManager::LoadRefreshTime() {
    const std::optional<int64_t> stored = Parse::Int64(Prefs::GetString(sRefreshTimeKey, "0"));
    if (!stored)
        Log::Warning("[TaskManager] \"{}\" is not a decimal integer; a refresh is due", sRefreshTimeKey);
    mRefreshTime = stored.value_or(0);
}

void TaskManager::LoadArchives() {
    const std::string text = Prefs::GetString(sArchivesKey, "");
    if (text.empty() || text == "[]") {
        ResetTask();
        return;
    }
    mTaskNodes.clear();
    // With exceptions off, malformed text gives a discarded value, which is not an array, so it
    // takes the same warning branch as valid JSON of another kind.
    const auto saved = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!saved.is_array()) {
        Log::Warning("[TaskManager] \"{}\" is not a JSON array; a new set of tasks", sArchivesKey);
    } else {
        for (const auto& element : saved)
            if (auto node = TaskNode::Serialize(element)) mTaskNodes.push_back(std::move(node));
    }
    // Nothing usable left (a table change or a broken save): a set the player can play.
    if (mTaskNodes.empty()) ResetTask();
}

bool TaskManager::hasCompletedTask() const {
    return std::any_of(mTaskNodes.begin(), mTaskNodes.end(),
                       [](const auto& n) { return n->state() == TaskNode::State::completed; });
}

bool TaskManager::allTaskGetted() const {
    return std::all_of(mTaskNodes.begin(), mTaskNodes.end(),
                       [](const auto& n) { return n->state() == TaskNode::State::getted; });
}

// The difference is clamped in 64 bits before it is narrowed. A refresh time of 0, used for a
// missing or unreadable value, lies in the past and gives 0.
int32_t TaskManager::refreshRemainingTimes() const {
    const int64_t remaining = std::max<int64_t>(0, mRefreshTime - GameManager::nowTime());
    return int32_t(std::min<int64_t>(remaining, std::numeric_limits<int32_t>::max()));
}

bool TaskManager::canRefresh() const {
    return refreshRemainingTimes() == 0 && allTaskGetted();
}

void TaskManager::ResetTask() {
    const auto pool = TaskTemplate::Lis();
    const int32_t seek = Prefs::GetInt(sSeekIndexKey, 0);
    mTaskNodes.clear();
    // Never before the table's start (a negative saved seek) nor past its end.
    const int32_t start = std::max(0, std::min(int32_t(pool.size()) - int32_t(sSetSize), seek));
    for (size_t i = size_t(start); i < size_t(start) + sSetSize && i < pool.size(); ++i)
        mTaskNodes.push_back(std::make_shared<TaskNode>(pool[i]));
    // Set before Save, whose Prefs::Save then stores the seek index and the new tasks together.
    Prefs::SetInt(sSeekIndexKey, start + int32_t(sSetSize));
    Save();
}

void TaskManager::Save() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& node : mTaskNodes)
        list.push_back(node->ToJson());
    Prefs::SetString(sArchivesKey, list.dump());
    Prefs::Save();
}

void TaskManager::ResetRefreshTime() {
    mRefreshTime = GameManager::nextDay00Time();
    // Stored as text because seconds since year 1 do not fit the 32-bit integers used for the seek
    // index.
    Prefs::SetString(sRefreshTimeKey, std::to_string(mRefreshTime));
    Prefs::Save();
}

void TaskManager::Complete(TaskType kind, int32_t count) {
    if (count < 1) return;
    // One event counts for each task of its kind: 120 metres add 120 to both of two distance
    // tasks.
    for (const auto& node : mTaskNodes)
        if (node->taskTemplate()->type == kind) node->AddProgress(count);
}
