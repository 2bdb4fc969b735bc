#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class Component;
class World;

/// Runs every started routine. A routine runs at once until its first wait,
/// then resumes in the phase its wait names; it ends with its owner.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Returns an empty handle (and drops the routine) when the owner is not live.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t count() const { return mEntries.size(); }

    // Called by the frame loop.
    void ResumeFrame();
    void ResumeFixedStep();
    void ResumeEndOfFrame();
    /// Destroys every routine (the world is going away).
    void Clear();

private:
    enum class Pass { Frame, FixedStep, EndOfFrame };
    struct Entry {
        uint64_t id = 0;
        Routine::Handle root;
        Ref<Component> owner;
        int ownerId = 0;
        bool stopped = false;
        bool running = false;
    };

    void Resume(Pass pass);
    void Step(Entry& entry, Pass pass);
    bool IsReady(const RoutinePromise& p, Pass pass) const;
    void Sweep();
    void Release(Entry& entry);

    std::vector<std::unique_ptr<Entry>> mEntries;
    uint64_t mNextId = 1;
    int mDepth = 0;
};
