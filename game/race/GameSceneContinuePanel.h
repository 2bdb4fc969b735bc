#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/eAdsTag.h"
#include "game/race/SettlementView.h"

class CustomButton;
class Image;
class SceneObject;
class Text;
class Transform;

/// The revive offer after a death in a normal run, under a 10-second ring. The first revive of
/// the player's whole history is free, later ones cost a rewarded ad; a decline or the ring
/// running out plays an interstitial and goes back to the lobby. Everything runs on unscaled
/// time, since the world stops behind it.
class GameSceneContinuePanel : public PopupPanel {
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr const char* sFirstContinueKey = "__firstContinue";
    static constexpr float sCountdownSeconds = 10.0f;  // unscaled

    /// The popup under `parent`. `continueCallback` gets "noads" or "ads" on a revive;
    /// `trackCallback` gets the outcome first, in every case. Throws the view's InvalidOperation
    /// for a broken holder or layout.
    static GameSceneContinuePanel* Create(Transform* parent, int32_t coinRewardCount, bool beSlain,
                                          Callback continueCallback, Callback trackCallback);

    /// True while the free revive has not been taken; setting it saves at once.
    static bool sFirstContinue();
    static void setSFirstContinue(bool value);

    virtual eAdsTag interAdTag() const { return eAdsTag::inter_end; }
    virtual eAdsTag continueAdTag() const { return eAdsTag::reward_game_continue; }

    void Init(int32_t coinRewardCount, bool beSlain, Callback continueCallback, Callback trackCallback);
    void OfferReviveInterstitial();
    /// The revive button.
    void ModernContinue();
    /// Ends the panel once; `reset` is a decline (back to the lobby), else a revive.
    void ModernFinish(const std::string& behavior, bool reset);

    void OnCreate() override;
    void Update(float dt) override;
    void OnDestroy() override;
    std::vector<Transform*> popupTransforms() override;

    Ref<SettlementView> modernView;
    float modernRemaining = sCountdownSeconds;  // seconds
    bool modernBusy = false;
    bool modernFinished = false;
    bool modernInitialized = false;
    Callback onContinue;
    Callback onTrack;

private:
    void BackToIdle();
    /// The rewarded ad for the revive; its first outcome, unless `used` is set by then, revives
    /// ("ads") or goes back to waiting.
    void PlayContinueAd(const std::shared_ptr<bool>& used);

    // A layout without the view: its own named nodes, cached on first use. Create never builds
    // one, so only a hand-made host reaches this.
    SceneObject* Legacy(const char* name);
    template <class T> T* LegacyComponent(const char* name);
    void CreateLegacy();
    void InitLegacy(int32_t coinRewardCount, bool beSlain);
    void LegacyContinue();

    NodeCache mLegacyNodes;
};
