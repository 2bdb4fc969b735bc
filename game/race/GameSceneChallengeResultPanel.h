#pragma once
#include "engine/core/Component.h"

class Transform;

/// The challenge run's result after a won level. For now it only does what its button does:
/// the level counts as cleared and the next challenge level loads, or the lobby after the
/// ninth.
class GameSceneChallengeResultPanel final : public Component {
public:
    static constexpr int sLastLevelIndex = 8;  // the ninth level, 0-based

    /// On a new node under `parent`.
    static GameSceneChallengeResultPanel* Create(Transform* parent);
};
