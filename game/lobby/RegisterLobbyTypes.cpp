#include "game/lobby/RegisterLobbyTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/lobby/GameSceneAirdropGiftbox.h"
#include "game/lobby/MainMenuPanel.h"

void RegisterLobbyTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<MainMenuPanel>("MainMenuPanel");
    registry.Register<GameSceneAirdropGiftbox>("GameSceneAirdropGiftbox");
}
