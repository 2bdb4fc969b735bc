/*
 * Ties component classes of the race to the text names that scene and template files use for them.
 * The entries go into the ComponentRegistry service of the world passed in, and nothing else is
 * kept here. Since a name is plain text, the compiler cannot notice when it drifts from the data
 * that uses it.
 */
#include "game/race/RegisterRaceTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentTypeBuilder.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/race/AttackCooldownTips.h"
#include "game/race/CurrencyTips.h"
#include "game/race/DragToControlPanel.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneBloodGroove.h"
#include "game/race/GameSceneChallengeContinuePanel.h"
#include "game/race/GameSceneChallengeResultPanel.h"
#include "game/race/GameSceneContinuePanel.h"
#include "game/race/GameSceneGemResultPanel.h"
#include "game/race/GameSceneGunsight.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/race/GameSceneResultPanel.h"
#include "game/race/InGamePauseView.h"
#include "game/race/PausePanel.h"
#include "game/race/SettlementView.h"
#include "game/race/UrgentTaskPanel.h"

void RegisterRaceTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    // The two fields are exposed under their member names, so renaming a member leaves old files
    // valid only while its string stays the same.
    registry.Register<GameScene>("GameScene")
        .Field("mainMenuTemplate", &GameScene::mainMenuTemplate)
        .Field("settingPanelTemplate", &GameScene::settingPanelTemplate);
    registry.Register<GameSceneLevelInfo>("GameSceneLevelInfo");
    registry.Register<GameSceneBloodGroove>("GameSceneBloodGroove");
    registry.Register<UrgentTaskPanel>("UrgentTaskPanel");
    registry.Register<CurrencyTips>("CurrencyTips");
    registry.Register<AttackCooldownTips>("AttackCooldownTips");
    registry.Register<GameSceneGunsight>("GameSceneGunsight");
    registry.Register<DragToControlPanel>("DragToControlPanel");
    // This is the component's name; the panel's layout goes by another one, "InGamePausePanel" in
    // PausePanel::sLayoutName.
    registry.Register<PausePanel>("PausePanel");
    registry.Register<InGamePauseView>("InGamePauseView");
    registry.Register<SettlementView>("SettlementView");
    registry.Register<GameSceneChallengeContinuePanel>("GameSceneChallengeContinuePanel");
    registry.Register<GameSceneChallengeResultPanel>("GameSceneChallengeResultPanel");
    registry.Register<GameSceneContinuePanel>("GameSceneContinuePanel");
    // RewardResultPanel has pure virtual methods and cannot be created itself, so it has no entry.
    registry.Register<GameSceneResultPanel>("GameSceneResultPanel");
    registry.Register<GameSceneGemResultPanel>("GameSceneGemResultPanel");
}
