#include "engine/anim/AnimatorHash.h"

#include <cstdint>

int AnimatorHash::Of(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so ids may be kept in tables.
    uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= uint8_t(c);
        h *= 16777619u;
    }
    if (h == 0) h = 1;  // 0 means "no state"
    return int(h);
}
