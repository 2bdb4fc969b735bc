#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class TaskTemplate;

/// One daily task: its row, how far it has come and whether it is claimed.
class TaskNode {
public:
    enum class State {
        processing = 0,  // active
        completed = 1,   // done, waiting to be claimed
        getted = 2,      // claimed
    };

    /// A new task of `row` at 0; the row must not be null.
    explicit TaskNode(std::shared_ptr<TaskTemplate> row);

    /// A task from a saved object ("key", "state", "instanceValue"); null, with a warning, when
    /// the key names no task row, a member is missing or of the wrong kind, or the state is unknown.
    static std::shared_ptr<TaskNode> Serialize(const nlohmann::ordered_json& object);
    /// The saved object, members in the order above; also makes the progress now the initial one.
    nlohmann::ordered_json ToJson();

    /// The row (its `template`, a reserved word here).
    const std::shared_ptr<TaskTemplate>& taskTemplate() const { return mTemplate; }
    State state() const { return mState; }
    int32_t instanceValue() const { return mInstanceValue; }
    /// The progress at the last load or save; the task list fills a new completion's bar from here.
    int32_t initialValue() const { return mInitialValue; }
    /// 0..1; 1 once the task is no longer active.
    float progress() const { return mProgress; }
    /// The row's text with its target in short form.
    std::string description() const;

    /// Adds `count` (at least 1) to an active task, completing it at the target.
    void AddProgress(int32_t count);
    /// The ad offer: an active task is done at once.
    void CompleteImmediate();
    /// Claiming: a completed task becomes claimed; any other state stays.
    void Get();

private:
    std::shared_ptr<TaskTemplate> mTemplate;
    State mState = State::processing;
    int32_t mInstanceValue = 0;
    int32_t mInitialValue = 0;
    float mProgress = 0.0f;
};
