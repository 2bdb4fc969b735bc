#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"

class LiteFSM;

/// One named state of a LiteFSM: up to three callbacks and the time spent in it.
/// The machine calls only the three OnNotify hooks; a subclass may override them.
class LiteFSMState {
public:
    /// The name that means "no state": a fresh state's name, and the request that
    /// leaves the current state. The empty string is an ordinary name.
    static constexpr std::string_view sNone = "None";

    LiteFSMState() = default;
    virtual ~LiteFSMState() = default;
    // The machine links back to its states by address.
    LiteFSMState(const LiteFSMState&) = delete;
    LiteFSMState& operator=(const LiteFSMState&) = delete;

    /// Counts the update, then runs OnUpdate.
    virtual void OnNotifyUpdate();
    /// Restarts the update count, then runs OnEnter.
    virtual void OnNotifyEnter();
    virtual void OnNotifyExit();

    std::string Name{sNone};       // set when added to a machine
    std::string LastState{sNone};  // the state current when this one was entered
    float TickTime = 0.0f;         // seconds in the state: the sum of the update steps since entry
    float DeltaTime = 0.0f;        // seconds, the step of the latest update
    int LoopTimes = 0;             // updates since entry
    LiteFSM* Performer = nullptr;  // the machine that owns this state

    // Each takes any number of callbacks; an empty one is skipped.
    Event<LiteFSMState&> OnUpdate;
    Event<LiteFSMState&> OnEnter;
    Event<LiteFSMState&> OnExit;
};
