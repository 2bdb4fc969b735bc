/*
 * Forwards a component's requests to its owning object and, through it, to the world's routine
 * runner, delayed calls and clock. These calls need mObject, so they are valid only once the
 * component is attached. Enabling is the one step with logic of its own: it runs OnCreate if still
 * due, then has the world make the component live. The routine and schedule counts let cancelling
 * and queries return early when there is nothing to look for.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

Transform& Component::transform() const {
    return mObject->transform();
}

World& Component::world() const {
    return mObject->world();
}

const std::string& Component::name() const {
    return mObject->name();
}

// On an inactive object enabling only records the flag, and OnCreate waits. Repeating the current
// state, or calling during destruction, does nothing.
void Component::setEnabled(bool enabled) {
    if (mEnabled == enabled || mDestroying) return;
    mEnabled = enabled;
    World& w = world();
    if (enabled) {
        if (mObject->activeInHierarchy()) {
            if (!mCreated) {
                // Set before the callback, so an OnCreate that toggles enabled cannot run itself
                // again.
                mCreated = true;
                World::Guard(*this, "OnCreate", [this] { OnCreate(); });
            }
            // OnCreate may have disabled this component or deactivated its object, so both are
            // checked again.
            if (mEnabled && mObject->activeInHierarchy()) w.MakeLive(*this);
        }
    } else {
        w.MakeDead(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (mRoutineCount > 0) world().routines().StopAll(*this);
}

// The delay becomes an absolute due time: 2.5 seconds asked for at time 10 is due at 12.5. The
// interval of 0 marks a single call.
void Component::Schedule(std::string name, float delaySeconds, std::function<void()> call) {
    World& w = world();
    w.delayedCalls().Schedule(*this, std::move(name), w.clock().timeExact() + delaySeconds, 0,
                              std::move(call));
}

// The delay sets only the first due time. Negative intervals are replaced by the same tiny value
// as zero.
void Component::ScheduleRepeating(std::string name, float delaySeconds, float intervalSeconds,
                                  std::function<void()> call) {
    World& w = world();
    // A zero interval would never be "later"; once per frame is the closest meaning.
    const double interval = intervalSeconds > 0 ? intervalSeconds : 1e-9;
    w.delayedCalls().Schedule(*this, std::move(name), w.clock().timeExact() + delaySeconds, interval,
                              std::move(call));
}

void Component::Cancel(std::string_view name) {
    if (mScheduledCount > 0) world().delayedCalls().Cancel(*this, name);
}

void Component::CancelAll() {
    if (mScheduledCount > 0) world().delayedCalls().CancelAll(*this);
}

// The count is tested first, so a component with nothing scheduled answers without touching its
// object or world.
bool Component::IsScheduled(std::string_view name) const {
    return mScheduledCount > 0 && mObject->world().delayedCalls().IsScheduled(*this, name);
}

bool Component::IsScheduled() const {
    return mScheduledCount > 0;
}
