/*
 * Offers a revive or the end of a challenge run after a death, and settles on one outcome.
 * OnCreate() picks one of two layouts by the continues left and binds just the buttons that layout
 * uses. A revive tap waits for a rewarded ad: success destroys the panel and calls the stored
 * callbacks, failure frees the buttons for another try. Ending stops the run and enters the normal
 * scene when the interstitial call completes. mWaiting and mFinished guard both paths, and the
 * delayed callbacks hold a Ref because the panel may be gone by then.
 */
#include "game/race/GameSceneChallengeContinuePanel.h"

#include <memory>
#include <utility>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/lobby/ChallengeLevelsInfo.h"
#include "game/race/GameScene.h"

GameSceneChallengeContinuePanel* GameSceneChallengeContinuePanel::Create(Transform* parent,
                                                                         Callback continueCallback,
                                                                         Callback trackCallback) {
    SceneObject* node = QZUtils::Instantiate(sLayoutPath, parent);
    if (!node)
        throw InvalidOperation(std::string("GameSceneChallengeContinuePanel layout is missing: ") +
                               sLayoutPath);
    auto* panel = node->AddComponent<GameSceneChallengeContinuePanel>();
    panel->onContinue = std::move(continueCallback);
    panel->onTrack = std::move(trackCallback);
    return panel;
}

namespace {
// "nothanks" is listed twice because the panel uses that node both as a label and as a button, so
// it needs both components.
constexpr NodeCache::Required sRequired[] = {
    {"bg", "Image"},
    {"part1", ""},
    {"Image", "Image"},
    {"level", "Text"},
    {"LevelsInfoNode", ""},
    {"continueNode", ""},
    {"continue", "CustomButton"},
    {"adsIcon", "Image"},
    {"challengeTimes", "Text"},
    {"nothanks", "Text"},
    {"nothanks", "CustomButton"},
    {"endChallenge", "CustomButton"},
};
}  // namespace

std::span<const NodeCache::Required> GameSceneChallengeContinuePanel::RequiredNodes() {
    return sRequired;
}

SceneObject& GameSceneChallengeContinuePanel::Named(std::string_view name) {
    return mNodes.Require(object(), name, "GameSceneChallengeContinuePanel");
}

namespace {
Text& TextOf(SceneObject& node) {
    Text* text = node.GetComponent<Text>();
    if (!text) throw InvalidOperation("GameSceneChallengeContinuePanel: " + node.name() + " has no text");
    return *text;
}
}  // namespace

void GameSceneChallengeContinuePanel::OnCreate() {
    PopupPanel::OnCreate();
    ApplyTextKeys(object());
    ChallengeManager& challenge = ChallengeManager::instance();
    TextOf(Named("nothanks")).setText(GameManager::GetText("@12005"));
    // levelIndex() counts from 0 and the label from 1: index 4 is shown as 5.
    TextOf(Named("level")).setText(GameManager::GetText("@26025", {challenge.levelIndex() + 1}));
    ChallengeLevelsInfo::Create(&Named("LevelsInfoNode").transform())->MarkDeath();

    // With no continue left, only endChallenge gets a handler and the native ad is asked for at
    // once. With 1 or more, endChallenge is hidden instead and the other two buttons are bound.
    const int32_t remaining = challenge.remainingTimes();
    if (remaining < 1) {
        Named("continueNode").SetActive(false);
        Bind("endChallenge", &GameSceneChallengeContinuePanel::OnClickEndChallenge);
        GameManager::ShowNativeAd(eAdsTag::native_continue, &transform());
        return;
    }
    TextOf(Named("challengeTimes")).setText(GameManager::GetText("@26028", {remaining}));
    Named("endChallenge").SetActive(false);
    Bind("nothanks", &GameSceneChallengeContinuePanel::OnClickNothanks);
    Bind("continue", &GameSceneChallengeContinuePanel::OnClickContinue);
    Ref<GameSceneChallengeContinuePanel> self = this;
    // The native ad waits for this callback instead of being requested beside the interstitial
    // offer.
    ZelvadDisplayAds::OfferPopupInterstitial(ZelvadOpportunity::ChallengeRevive, &transform(), [self] {
        if (GameSceneChallengeContinuePanel* panel = self.Get())
            GameManager::ShowNativeAd(eAdsTag::native_continue, &panel->transform());
    });
}

// The button holds a Ref and a member pointer rather than a raw this, so a tap delivered after the
// panel has gone does nothing.
void GameSceneChallengeContinuePanel::Bind(const char* name,
                                           void (GameSceneChallengeContinuePanel::*handler)()) {
    Ref<GameSceneChallengeContinuePanel> self = this;
    CustomButton::TakeOver(Named(name), [self, handler] {
        if (GameSceneChallengeContinuePanel* panel = self.Get()) (panel->*handler)();
    });
}

// Uses Find() where OnCreate() uses Named(): a button that is absent is skipped here, not reported
// by a throw.
void GameSceneChallengeContinuePanel::BlockButtons(bool blocked) {
    for (const char* name : {"continue", "nothanks", "endChallenge"})
        if (SceneObject* node = mNodes.Find(object(), name))
            if (CustomButton* button = node->GetComponent<CustomButton>()) button->setEnabled(!blocked);
}

void GameSceneChallengeContinuePanel::OnClickContinue() {
    // Repeated taps would start several ads, and every answer would spend a continue.
    if (mWaiting || mFinished) return;
    mWaiting = true;
    BlockButtons(true);
    // One flag per ad request, shared by its answers. If the first ad fails and the player starts
    // a second, a late success from the first finds its own flag set and cannot revive.
    auto used = std::make_shared<bool>(false);
    Ref<GameSceneChallengeContinuePanel> self = this;
    GameManager::PlayRewardsVideoAds(eAdsTag::reward_challenge_continue, [self, used](bool success) {
        if (*used) return;
        *used = true;
        GameSceneChallengeContinuePanel* panel = self.Get();
        if (!panel || panel->mFinished) return;
        panel->mWaiting = false;
        if (!success) {
            panel->BlockButtons(false);
            return;
        }
        panel->mFinished = true;
        // Copied out first, since the members go away with the panel. Continue() then runs before
        // the callbacks, so they find the run already continued.
        const Callback revive = panel->onContinue;
        const Callback track = panel->onTrack;
        panel->world().Destroy(&panel->object());
        ChallengeManager::instance().Continue();
        if (revive) revive("ads");
        if (track) track("ads");
    });
}

void GameSceneChallengeContinuePanel::OnClickNothanks() {
    OnClickEndChallenge();
}

void GameSceneChallengeContinuePanel::OnClickEndChallenge() {
    // A second tap would stop the run again and ask for a second interstitial.
    if (mWaiting || mFinished) return;
    mFinished = true;
    BlockButtons(true);
    ChallengeManager::instance().Stop();
    Ref<GameSceneChallengeContinuePanel> self = this;
    const Callback track = onTrack;
    // The completion may run in this call (no interstitial) or frames later.
    GameManager::PlayInterstitialAd(eAdsTag::inter_challenge_end, [self, track] {
        if (self && track) track("nothanks");
        // Outside the test above: the scene changes even if the panel has gone, and only the
        // tracking call is dropped.
        GameScene::Enter(GameScene::SceneMode::normal);
    });
}

// Covers every way out, including a scene change: a pending interstitial offer is given up and the
// native ad tied to this transform is hidden.
void GameSceneChallengeContinuePanel::OnDestroy() {
    ZelvadDisplayAds::AbandonInterstitialIfLoading();
    GameManager::HideNativeAd(&transform());
}
