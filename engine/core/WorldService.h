#pragma once

/// Per-world state of an engine area above the core (the physics world, the
/// tween runner, the resource store). Made on first use by World::Service<T>(),
/// destroyed with the world after every object has gone, newest first.
class WorldService {
public:
    virtual ~WorldService() = default;
};
