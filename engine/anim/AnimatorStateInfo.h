#pragma once
#include <string_view>

#include "engine/anim/AnimatorHash.h"

/// What an animator layer is playing, as of its last update.
struct AnimatorStateInfo {
    int fullPathHash = 0;         // hash of "Layer.state"; 0 when nothing plays
    int shortNameHash = 0;        // hash of "state"
    float normalizedTime = 0.0f;  // 1 per pass through the state; keeps growing past 1
    float length = 0.0f;          // seconds one pass takes at state speed (animator speed not counted)
    float speed = 1.0f;
    bool loop = false;

    /// True for the plain name or the layer-qualified one ("drive" or "Base Layer.drive").
    bool IsName(std::string_view name) const {
        if (fullPathHash == 0) return false;
        const int h = AnimatorHash::Of(name);
        return h == fullPathHash || h == shortNameHash;
    }
};
