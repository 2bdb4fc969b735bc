/*
 * Turns a real-time timer on the current world's loop into a task that succeeds when it fires.
 */
#include "engine/time/Tasks.h"

#include "engine/core/World.h"

Task<> Tasks::Delay(double seconds) {
    TaskSource<> source;
    World& world = World::Current();
    world.loop().AddRealTimer(world.clock().realtimeSinceStartup() + seconds,
                              [source]() mutable { source.TrySetResult(); });
    return source.task();
}
