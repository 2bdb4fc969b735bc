#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/shell/PopupPanel.h"

class SceneObject;
class Transform;

/// The challenge run's revive offer after a death: the level with its strip of nine dots and
/// the death cross, and a revive for a rewarded ad while the run has continues left, else only
/// the end of the challenge. Ending stops the run, plays an interstitial and returns to the
/// lobby. One outcome only: the first accepted tap, or the ad's first answer, settles it.
class GameSceneChallengeContinuePanel final : public PopupPanel {
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr const char* sLayoutPath = "UI/Prefabs/GameScene/GameSceneChallengeContinuePanel";

    /// The layout under `parent` with the panel on it; its creation step runs before the
    /// callbacks are stored. `continueCallback` gets "ads" on a revive; `trackCallback` "ads" after
    /// it, or "nothanks" once the challenge has ended. Throws InvalidOperation when the layout
    /// does not load.
    static GameSceneChallengeContinuePanel* Create(Transform* parent, Callback continueCallback,
                                                   Callback trackCallback);

    void OnClickContinue();
    void OnClickNothanks();
    void OnClickEndChallenge();

    /// A rewarded ad is out: the buttons are blocked until it answers.
    bool waiting() const { return mWaiting; }
    /// An outcome has been taken; nothing else happens here.
    bool finished() const { return mFinished; }

    /// A named node anywhere below the panel, looked up once; throws InvalidOperation when the
    /// layout lacks it.
    SceneObject& Named(std::string_view name);

    /// The nodes the layout cannot do without, for the asset checker.
    static std::span<const NodeCache::Required> RequiredNodes();

    void OnCreate() override;
    void OnDestroy() override;

    Callback onContinue;
    Callback onTrack;

private:
    void BlockButtons(bool blocked);
    void Bind(const char* name, void (GameSceneChallengeContinuePanel::*handler)());

    NodeCache mNodes;
    bool mWaiting = false;
    bool mFinished = false;
};
