#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/data/tables/TableEnums.h"

class UrgentTaskTemplate;

/// A level's goal for one race, shown in the HUD and paid at the end of the race when done.
class UrgentTask {
public:
    enum class State {
        processing = 0,
        completed = 1,
    };

    /// A new goal of `row` at 0; the row must not be null.
    explicit UrgentTask(std::shared_ptr<UrgentTaskTemplate> row);

    /// The row (its `template`, a reserved word here).
    const std::shared_ptr<UrgentTaskTemplate>& taskTemplate() const { return mTemplate; }
    State state() const { return mState; }
    int32_t instanceValue() const { return mInstanceValue; }

    /// The row's text with its target as a plain integer.
    std::string description() const;
    /// "progress/target" in plain integers.
    std::string progress() const;

    /// One step of `kind`; false, and nothing raised, when the goal is of another kind or done.
    bool Excute(UrgentTaskType kind);
    /// `count` steps of `kind` at once (any count, 0 too), clamped into 0..target.
    bool Excute(UrgentTaskType kind, int32_t count);

    Event<UrgentTask&> onExcute;  // after every accepted step, the completing one too

private:
    std::shared_ptr<UrgentTaskTemplate> mTemplate;
    State mState = State::processing;
    int32_t mInstanceValue = 0;
};
