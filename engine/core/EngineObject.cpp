/*
 * Ties an object's slot in ObjectSlots to its lifetime, releasing it at most once.
 */
#include "engine/core/EngineObject.h"

EngineObject::EngineObject() : mHandle(ObjectSlots::Register(this)), mInstanceId(sNextInstanceId++) {}

EngineObject::~EngineObject() {
    Retire();
}

void EngineObject::Retire() {
    if (mHandle.slot == 0) return;
    ObjectSlots::Release(mHandle.slot);
    mHandle = {};
}
