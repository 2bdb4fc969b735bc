#include "game/race/GameSceneChallengeResultPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/data/ChallengeManager.h"
#include "game/race/GameScene.h"

GameSceneChallengeResultPanel* GameSceneChallengeResultPanel::Create(Transform* parent) {
    SceneObject* node = World::Current().CreateObject("GameSceneChallengeResultPanel", parent);
    auto* panel = node->AddComponent<GameSceneChallengeResultPanel>();
    // TODO(challenge panels): the result layout with its title, the levels still ahead and one
    // button; until it exists the button's step runs at once.
    ChallengeManager& challenge = ChallengeManager::instance();
    const bool last = challenge.levelIndex() >= sLastLevelIndex;
    challenge.Complete();
    GameScene::Enter(last ? GameScene::SceneMode::normal : GameScene::SceneMode::challenge);
    return panel;
}
