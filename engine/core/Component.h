#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/EngineObject.h"
#include "engine/time/Routine.h"

class SceneObject;
class Transform;
class World;
class Collision;
class Collider;

/// Behaviour attached to a scene object. Override only the callbacks you use:
/// overriding Update, LateUpdate or FixedUpdate is what enrols the type in
/// that phase, so the rest cost nothing per frame.
class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *mObject; }
    Transform& transform() const;
    World& world() const;
    /// The owning object's name.
    const std::string& name() const;
    const ComponentType& type() const { return *mType; }

    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return mLive; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines: stop when this component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls by name, on scaled time; cancelled when this component is destroyed.
    void Schedule(std::string name, float delaySeconds, std::function<void()> call);
    /// First call after delaySeconds, then every intervalSeconds.
    void ScheduleRepeating(std::string name, float delaySeconds, float intervalSeconds,
                           std::function<void()> call);
    void Cancel(std::string_view name);
    void CancelAll();
    bool IsScheduled(std::string_view name) const;
    bool IsScheduled() const;

    // Engine callbacks.
    /// Runs once, when added to an object active in the hierarchy, or when the object first becomes active.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Before the first update of an enabled component.
    virtual void OnStart() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void LateUpdate(float dt) { (void)dt; }
    /// At the fixed physics step (seconds of scaled time).
    virtual void FixedUpdate(float step) { (void)step; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    /// The window gained (true) or lost focus.
    virtual void OnFocus(bool focused) { (void)focused; }
    /// The application was paused (minimised, true) or resumed.
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    friend class PhaseList;
    friend class RoutineRunner;
    friend class DelayedCalls;

    SceneObject* mObject = nullptr;  // owner; outlives us
    const ComponentType* mType = nullptr;
    bool mEnabled = true;
    bool mCreated = false;
    bool mStarted = false;
    bool mLive = false;  // OnEnable delivered and OnDisable not yet
    bool mStartQueued = false;
    bool mDestroying = false;
    uint32_t mTickets[3] = {0, 0, 0};  // per phase list; an entry is valid while its ticket matches
    int mRoutineCount = 0;
    int mScheduledCount = 0;
};
