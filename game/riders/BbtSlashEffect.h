#pragma once
#include "game/riders/SlashEffect.h"

/// The mooncake's slash; the mooncake is also told apart by its model path elsewhere.
class BbtSlashEffect : public SpecialSlashEffect<5> {
public:
    BbtSlashEffect() = delete;

    /// The mooncake weapon's model path.
    static constexpr const char* MooncakeGameplay = ModelPath;
};
