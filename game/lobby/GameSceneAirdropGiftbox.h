#pragma once
#include "engine/core/Component.h"

/// The lobby's airdrop chest. The race scene hides it when a race starts.
// TODO(gifts): creation from its template, the drop, the wait and the tap; for now only Hide.
class GameSceneAirdropGiftbox : public Component {
public:
    /// Stops its tweens and deactivates it.
    void Hide();
};
