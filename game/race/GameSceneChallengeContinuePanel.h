#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

class Transform;

/// The challenge run's revive offer after a death. For now it only ends the challenge, as its
/// end button does: the run stops, an interstitial may play, then the lobby loads.
class GameSceneChallengeContinuePanel final : public Component {
public:
    using Callback = std::function<void(const std::string&)>;

    /// On a new node under `parent`; `continueCallback` is kept for the revive, which has no
    /// button yet.
    static GameSceneChallengeContinuePanel* Create(Transform* parent, Callback continueCallback,
                                                   Callback trackCallback);

    void OnClickEndChallenge();

    Callback onContinue;
    Callback onTrack;
};
