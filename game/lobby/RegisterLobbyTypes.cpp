#include "game/lobby/RegisterLobbyTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/lobby/ContentInfoBox.h"
#include "game/lobby/GameSceneAirdropGiftbox.h"
#include "game/lobby/GiftPanelView.h"
#include "game/lobby/MainMenuPanel.h"
#include "game/lobby/RedeemBox.h"
#include "game/lobby/RedeemCodeView.h"
#include "game/lobby/RewardBox.h"

void RegisterLobbyTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<MainMenuPanel>("MainMenuPanel");
    registry.Register<GiftPanelView>("GiftPanelView");
    registry.Register<GameSceneAirdropGiftbox>("GameSceneAirdropGiftbox");
    registry.Register<RewardBox>("RewardBox");
    registry.Register<ContentInfoBox>("ContentInfoBox");
    registry.Register<RedeemBox>("RedeemBox");
    registry.Register<RedeemCodeView>("RedeemCodeView");
}
