#pragma once
#include "engine/core/ObjectSlots.h"

/// Base of everything a Ref can point at (scene objects and components).
/// Registers a slot on construction; the slot is released when the world
/// retires the object, which is the moment every Ref to it turns false.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    /// Unique for the whole run, never reused; positive.
    int instanceId() const { return mInstanceId; }
    /// False once retired (destroyed), even while the memory still waits to be freed.
    bool IsAlive() const { return mHandle.slot != 0; }

    const ObjectSlots::Handle& handle() const { return mHandle; }

protected:
    friend class World;
    /// Turns every Ref to this object false. Idempotent.
    void Retire();

private:
    ObjectSlots::Handle mHandle;
    int mInstanceId;
    static inline int sNextInstanceId = 1;
};
