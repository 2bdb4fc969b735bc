#include "game/lobby/RegisterLobbyTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/lobby/MainMenuPanel.h"

void RegisterLobbyTypes(World& world) {
    world.Service<ComponentRegistry>().Register<MainMenuPanel>("MainMenuPanel");
}
