#include "game/shop/LobbyShopTransition.h"

#include "engine/core/HostStatics.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

const bool LobbyShopTransition::sResetRegistered = HostStatics::Add([] { sLobbyPaused = false; });

void LobbyShopTransition::SyncWithLoadedScenes() {
    (void)sResetRegistered;
    if (!sLobbyPaused || !World::HasCurrent()) return;
    SceneManager& scenes = World::Current().Service<SceneManager>();
    if (!scenes.IsSceneLoaded(sMotorcycleSceneName) && !scenes.IsSceneLoaded(sWeaponSceneName))
        sLobbyPaused = false;
}
