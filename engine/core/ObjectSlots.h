#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class EngineObject;

/// The table behind every Ref: slot -> (object, generation). Freeing a slot bumps
/// its generation, so stale handles find nothing. Main thread only.
class ObjectSlots {
public:
    struct Handle {
        uint32_t slot = 0;  // slot 0 is never live
        uint32_t generation = 0;
    };

    static Handle Register(EngineObject* object);
    static void Release(uint32_t slot);

    static EngineObject* Find(uint32_t slot, uint32_t generation) {
        if (slot >= sSlots.size()) return nullptr;
        const Slot& s = sSlots[slot];
        return s.generation == generation ? s.object : nullptr;
    }

    /// Number of live objects; tests use it to catch leaks between hosts.
    static size_t LiveCount() { return sLive; }

private:
    struct Slot {
        EngineObject* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot> sSlots;
    static std::vector<uint32_t> sFree;
    static size_t sLive;
};

inline std::vector<ObjectSlots::Slot> ObjectSlots::sSlots{ObjectSlots::Slot{}};
inline std::vector<uint32_t> ObjectSlots::sFree;
inline size_t ObjectSlots::sLive = 0;
