/*
 * Shows the result of a won challenge level and moves on with a single button. OnCreate() reads
 * the level index once and fixes from it the texts and what the button will do. Both click
 * handlers end in Finish(), which records the win before entering the next scene, so the index
 * read on creation is still that of the level just won.
 */
#include "game/race/GameSceneChallengeResultPanel.h"

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/race/GameScene.h"

void GameSceneChallengeResultPanel::Create(Transform* parent) {
    SceneObject* node = QZUtils::Instantiate(sLayoutPath, parent);
    if (!node)
        throw InvalidOperation(std::string("GameSceneChallengeResultPanel layout is missing: ") +
                               sLayoutPath);
    node->AddComponent<GameSceneChallengeResultPanel>();
}

namespace {
constexpr NodeCache::Required sRequired[] = {
    {"bg", "Image"},         {"part1", ""},    {"Image", "Image"},
    {"title", "Text"},       {"desc", "Text"}, {"confirm", "CustomButton"},
    {"confirmDesc", "Text"},
};
}  // namespace

std::span<const NodeCache::Required> GameSceneChallengeResultPanel::RequiredNodes() {
    return sRequired;
}

SceneObject& GameSceneChallengeResultPanel::Named(std::string_view name) {
    return mNodes.Require(object(), name, "GameSceneChallengeResultPanel");
}

// The two parts handed to the popup base. Named() throws if either is missing, so the list has no
// null entries.
std::vector<Transform*> GameSceneChallengeResultPanel::popupTransforms() {
    return {&Named("part1").transform(), &Named("confirm").transform()};
}

namespace {
Text& TextOf(SceneObject& node) {
    Text* text = node.GetComponent<Text>();
    if (!text) throw InvalidOperation("GameSceneChallengeResultPanel: " + node.name() + " has no text");
    return *text;
}
}  // namespace

void GameSceneChallengeResultPanel::OnCreate() {
    PopupPanel::OnCreate();
    ApplyTextKeys(object());
    // The level just won, before it is recorded.
    const int32_t index = ChallengeManager::instance().levelIndex();
    TextOf(Named("title")).setText(GameManager::GetText("@26031", {index + 1}));
    Ref<GameSceneChallengeResultPanel> self = this;
    // Decided now and captured by value below, so the button's action always matches the text
    // shown.
    const bool last = index == sLastLevelIndex;
    if (last) {
        TextOf(Named("desc")).setText(GameManager::GetText("@26035"));
        TextOf(Named("confirmDesc")).setText(GameManager::GetText("@26030"));
    } else {
        // Levels still ahead: index 0 gives 8 - 0 = 8, index 7 gives 1. Index 8 takes the branch
        // above, so a count of 0 is not shown here.
        TextOf(Named("desc")).setText(GameManager::GetText("@26026", {sLastLevelIndex - index}));
        TextOf(Named("confirmDesc")).setText(GameManager::GetText("@26033"));
    }
    CustomButton::TakeOver(Named("confirm"), [self, last] {
        GameSceneChallengeResultPanel* panel = self.Get();
        if (!panel) return;
        if (last)
            panel->OnClickCompleted();
        else
            panel->OnClickNext();
    });
    // The native ad follows the interstitial offer, and the Ref is tested because the player may
    // have left the panel by then.
    ZelvadDisplayAds::OfferPopupInterstitial(ZelvadOpportunity::ChallengeEnd, &transform(), [self] {
        if (GameSceneChallengeResultPanel* panel = self.Get())
            GameManager::ShowNativeAd(eAdsTag::native_end, &panel->transform());
    });
}

void GameSceneChallengeResultPanel::OnClickNext() {
    Finish(true);
}

void GameSceneChallengeResultPanel::OnClickCompleted() {
    Finish(false);
}

void GameSceneChallengeResultPanel::Finish(bool next) {
    // Taps go on reaching the panel until the transition covers it: a second one would record
    // the level twice.
    if (mFinished) return;
    mFinished = true;
    // The flag above already stops a second pass; disabling the button also stops it from taking
    // taps. A missing node or component is tolerated, so the win is still recorded.
    if (SceneObject* confirm = mNodes.Find(object(), "confirm"))
        if (CustomButton* button = confirm->GetComponent<CustomButton>()) button->setEnabled(false);
    // Recorded before the scene change, so the scene entered next starts from the updated
    // challenge state.
    ChallengeManager::instance().Complete();
    GameScene::Enter(next ? GameScene::SceneMode::challenge : GameScene::SceneMode::normal);
}

// Finish() does not destroy the panel itself, so the ad cleanup sits here and runs whenever the
// panel goes.
void GameSceneChallengeResultPanel::OnDestroy() {
    ZelvadDisplayAds::AbandonInterstitialIfLoading();
    GameManager::HideNativeAd(&transform());
}
