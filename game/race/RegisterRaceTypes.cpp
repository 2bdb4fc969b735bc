#include "game/race/RegisterRaceTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentTypeBuilder.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/race/PausePanel.h"
#include "game/race/SettlementView.h"

void RegisterRaceTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<GameScene>("GameScene")
        .Field("mainMenuTemplate", &GameScene::mainMenuTemplate)
        .Field("settingPanelTemplate", &GameScene::settingPanelTemplate);
    registry.Register<GameSceneLevelInfo>("GameSceneLevelInfo");
    registry.Register<PausePanel>("PausePanel");
    registry.Register<SettlementView>("SettlementView");
}
