#pragma once
#include <cstdint>
#include <memory>

#include "engine/time/Routine.h"

class MotorcycleTemplate;
class WeaponTemplate;

/// Gets the next level's assets ready before the scene reloads into it.
// TODO(shop): the remote-pack path and its plans; with remote packs off every asset is built in,
// so Ensure ends in the frame it starts.
class NextLevelPreparation {
public:
    NextLevelPreparation() = delete;

    /// A routine to await: the level after `playTimes` completions with this motorcycle and weapon.
    static Routine Ensure(int32_t playTimes, std::shared_ptr<MotorcycleTemplate> motorcycle,
                          std::shared_ptr<WeaponTemplate> weapon);
};
