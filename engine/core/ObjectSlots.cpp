/*
 * Hands out table slots for objects and takes them back, reusing the most recently freed slot
 * before growing the table.
 */
#include "engine/core/ObjectSlots.h"

#include <cassert>

ObjectSlots::Handle ObjectSlots::Register(EngineObject* object) {
    uint32_t slot;
    if (!sFree.empty()) {
        slot = sFree.back();
        sFree.pop_back();
    } else {
        slot = static_cast<uint32_t>(sSlots.size());
        sSlots.push_back(Slot{});
    }
    sSlots[slot].object = object;
    ++sLive;
    return Handle{slot, sSlots[slot].generation};
}

void ObjectSlots::Release(uint32_t slot) {
    assert(slot != 0 && slot < sSlots.size() && sSlots[slot].object);
    // Where assert is compiled out, a repeated Release stops here, so a slot can't enter the free
    // list twice.
    if (slot == 0 || slot >= sSlots.size() || !sSlots[slot].object) return;
    sSlots[slot].object = nullptr;
    // Generation 0 is what an empty Ref holds, so skip it on wrap-around.
    if (++sSlots[slot].generation == 0) sSlots[slot].generation = 1;
    sFree.push_back(slot);
    --sLive;
}
