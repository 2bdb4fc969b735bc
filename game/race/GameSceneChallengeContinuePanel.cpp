#include "game/race/GameSceneChallengeContinuePanel.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/race/GameScene.h"

GameSceneChallengeContinuePanel* GameSceneChallengeContinuePanel::Create(Transform* parent,
                                                                         Callback continueCallback,
                                                                         Callback trackCallback) {
    SceneObject* node = World::Current().CreateObject("GameSceneChallengeContinuePanel", parent);
    auto* panel = node->AddComponent<GameSceneChallengeContinuePanel>();
    panel->onContinue = std::move(continueCallback);
    panel->onTrack = std::move(trackCallback);
    // TODO(challenge panels): the layout with the level strip, the death mark and the revive for a
    // rewarded ad while continues remain; until it exists every challenge death ends the run.
    panel->OnClickEndChallenge();
    return panel;
}

void GameSceneChallengeContinuePanel::OnClickEndChallenge() {
    ChallengeManager::instance().Stop();
    Ref<GameSceneChallengeContinuePanel> self = this;
    GameManager::PlayInterstitialAd(eAdsTag::inter_challenge_end, [self] {
        if (GameSceneChallengeContinuePanel* panel = self.Get())
            if (panel->onTrack) panel->onTrack("nothanks");
        GameScene::Enter(GameScene::SceneMode::normal);
    });
}
