/*
 * Lays a shop scene over the lobby and takes it away again. EnterFromLobby marks the lobby paused,
 * silences it, remembers its shader globals and loads the shop additively; RequestExitToLobby
 * starts a routine that unloads the shop and undoes those steps. The state between the two is
 * static, because neither scene could carry it for the other. SyncWithLoadedScenes drops a paused
 * state that no loaded shop scene backs up.
 */
#include "game/shop/LobbyShopTransition.h"

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/WorldBend.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/app/shell/LoadingScene.h"
#include "game/app/shell/QZApplication.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/race/GameScene.h"
#include "game/world/GameWorldUtils.h"

namespace {
constexpr const char* sLoadingSceneName = "LoadingScene";

SceneManager& Scenes() {
    return World::Current().Service<SceneManager>();
}
}  // namespace

LobbyShopTransition::LobbyGlobals LobbyShopTransition::sLobbyGlobals;

// Clears the statics together, so that no paused flag, event system or held texture carries over
// from one host to the next.
const bool LobbyShopTransition::sResetRegistered = HostStatics::Add([] {
    sLobbyPaused = false;
    sOpenShopScene.clear();
    sDisabledEventSystem.Reset();
    sLobbyGlobals = {};
});

void LobbyShopTransition::SyncWithLoadedScenes() {
    (void)sResetRegistered;
    // The world is tested first, because the scene lookup goes through the current world's
    // services.
    if (!World::HasCurrent() || IsShopSceneLoaded()) return;
    sLobbyPaused = false;
    sOpenShopScene.clear();
    sDisabledEventSystem.Reset();
}

bool LobbyShopTransition::IsShopSceneLoaded() {
    SceneManager& scenes = Scenes();
    return scenes.IsSceneLoaded(sWeaponSceneName) || scenes.IsSceneLoaded(sMotorcycleSceneName);
}

GameScene* LobbyShopTransition::FindGameScene() {
    Scene* lobby = Scenes().FindLoadedScene(GameSceneName);
    if (!lobby) return nullptr;
    // Copied: a lookup must not trip over the root list changing under it.
    const std::vector<SceneObject*> roots = lobby->roots();
    for (SceneObject* root : roots)
        if (root && root->IsAlive())
            if (GameScene* found = root->GetComponentInChildren<GameScene>(true)) return found;
    return nullptr;
}

// Systems that are already off are passed over, so RestoreEventSystem never switches on one that
// was off before the shop opened. If none is enabled, nothing is remembered and the restore does
// nothing.
void LobbyShopTransition::DisableGameEventSystem(Scene& lobby) {
    sDisabledEventSystem.Reset();
    const std::vector<SceneObject*> roots = lobby.roots();
    for (SceneObject* root : roots) {
        if (!root || !root->IsAlive()) continue;
        for (EventSystem* system : root->GetComponentsInChildren<EventSystem>(true)) {
            if (!system->enabled()) continue;
            system->setEnabled(false);
            sDisabledEventSystem = system;
            return;
        }
    }
}

void LobbyShopTransition::RestoreEventSystem() {
    // The Ref yields null when the lobby was unloaded meanwhile, and then there is nothing to
    // switch back on.
    if (EventSystem* system = sDisabledEventSystem.Get()) system->setEnabled(true);
    sDisabledEventSystem.Reset();
}

// Has to run before the shop scene loads, since the shop's set-up overwrites these values.
void LobbyShopTransition::RememberLobbyGlobals() {
    const ShaderGlobals& globals = World::Current().Service<Graphics>().globals();
    const GameWorldUtils::ShadowMapState shadow = GameWorldUtils::CurrentShadowMap();
    sLobbyGlobals.saved = true;
    sLobbyGlobals.bendX = globals.GetFloat(WorldBend::sGlobalX);
    sLobbyGlobals.bendY = globals.GetFloat(WorldBend::sGlobalY);
    sLobbyGlobals.bendZ = globals.GetFloat(WorldBend::sGlobalZ);
    sLobbyGlobals.shadowTexture = shadow.texture;
    sLobbyGlobals.renderedShadow = shadow.rendered;
    sLobbyGlobals.shadowWidth = shadow.width;
    sLobbyGlobals.shadowHeight = shadow.height;
    sLobbyGlobals.shadowOffset = shadow.offset;
}

void LobbyShopTransition::RestoreLobbyGlobals() {
    // Without this guard a restore with nothing remembered would write a bend of zero and an empty
    // shadow.
    if (!sLobbyGlobals.saved) return;
    ShaderGlobals& globals = World::Current().Service<Graphics>().globals();
    globals.SetFloat(WorldBend::sGlobalX, sLobbyGlobals.bendX);
    globals.SetFloat(WorldBend::sGlobalY, sLobbyGlobals.bendY);
    globals.SetFloat(WorldBend::sGlobalZ, sLobbyGlobals.bendZ);
    // The shadow map is either a loaded asset or a texture rendered at run time, and each goes
    // back through its own setter with the same size and offset.
    if (sLobbyGlobals.shadowTexture)
        GameWorldUtils::SetShadowMap(sLobbyGlobals.shadowTexture, sLobbyGlobals.shadowWidth,
                                     sLobbyGlobals.shadowHeight, sLobbyGlobals.shadowOffset);
    else
        GameWorldUtils::SetShadowMapTexture(sLobbyGlobals.renderedShadow, sLobbyGlobals.shadowWidth,
                                            sLobbyGlobals.shadowHeight, sLobbyGlobals.shadowOffset);
    // Releases the held textures and makes a second restore a no-op.
    sLobbyGlobals = {};
}

Routine LobbyShopTransition::EnterFromLobby(std::string shopSceneName) {
    // Clears a stale paused flag first; otherwise the check below would refuse to open the shop
    // after a lobby reload.
    SyncWithLoadedScenes();
    SceneManager& scenes = Scenes();
    Scene* lobby = scenes.FindLoadedScene(GameSceneName);
    GameScene* gameScene = FindGameScene();
    // A loaded lobby scene without its controller counts as no lobby, because nothing could hide
    // it or bring it back.
    if (!lobby || !gameScene) {
        LoadingScene::GotoScene(shopSceneName, sLoadingSceneName);
        co_return;
    }
    if (sLobbyPaused) co_return;

    // Set before the first wait, so a second request during the load ends at the check above.
    sLobbyPaused = true;
    sOpenShopScene = shopSceneName;
    gameScene->SetPresentationVisibleForShop(false);
    ZelvadDisplayAds::SetBannerAllowed(false, &gameScene->object());
    DisableGameEventSystem(*lobby);
    RememberLobbyGlobals();

    // This engine answers a scene it cannot load with an operation already done and failed.
    const SceneOperation load = scenes.LoadSceneAsync(shopSceneName, SceneLoadMode::Additive);
    // Rolls everything back in the same step, so the lobby does not stay hidden without a shop
    // over it.
    if (load.IsFailed()) {
        RestoreAfterFailedEnter(gameScene, lobby);
        co_return;
    }
    while (!load.IsDone())
        co_await NextFrame();
    // The services are fetched afresh after the wait, and the scene is made active only if it
    // really got loaded.
    if (Scenes().IsSceneLoaded(shopSceneName)) Scenes().SetActiveScene(shopSceneName);
}

void LobbyShopTransition::RequestExitToLobby(bool refreshEquipment) {
    // The shop scene goes while the routine runs, so it runs on the application object.
    QZApplication* app = QZApplication::Current();
    if (!app) {
        Log::Warning("[LobbyShopTransition] No application object to leave the shop on; staying");
        return;
    }
    app->StartRoutine(ExitToLobby(refreshEquipment));
}

Routine LobbyShopTransition::ExitToLobby(bool refreshEquipment) {
    // Not paused means the shop was not laid over a lobby, so there is none to uncover and the
    // lobby is loaded from scratch.
    if (!sLobbyPaused) {
        LoadingScene::GotoScene(GameSceneName, sLoadingSceneName);
        co_return;
    }
    if (!sOpenShopScene.empty() && Scenes().IsSceneLoaded(sOpenShopScene)) {
        // An unload that cannot start fails at once and is not waited for.
        const SceneOperation unload = Scenes().UnloadSceneAsync(sOpenShopScene);
        while (!unload.IsDone())
            co_await NextFrame();
    }
    // Comes after the unload, so that the shop scene can no longer overwrite the restored values.
    RestoreLobbyGlobals();
    if (GameScene* gameScene = FindGameScene()) {
        // When the level continues, the lobby presentation, its banner and the equipment refresh
        // are all skipped; the closing notice below goes out either way.
        if (!gameScene->ContinueLevelAfterShop()) {
            gameScene->SetPresentationVisibleForShop(true);
            ZelvadDisplayAds::SetBannerAllowed(true, &gameScene->object());
            if (refreshEquipment) gameScene->RefreshEquipmentFromShop();
        }
        gameScene->NotifyLobbyShopClosed();
    }
    RestoreEventSystem();
    if (Scenes().IsSceneLoaded(GameSceneName)) Scenes().SetActiveScene(GameSceneName);
    // Last, so the lobby's own back key stays off until the shop is fully gone.
    sLobbyPaused = false;
    sOpenShopScene.clear();
}

// Undoes the steps of EnterFromLobby without any waiting. The paused flag falls only after the
// presentation and the input are back.
void LobbyShopTransition::RestoreAfterFailedEnter(GameScene* gameScene, Scene* lobby) {
    RestoreLobbyGlobals();
    if (gameScene) {
        gameScene->SetPresentationVisibleForShop(true);
        ZelvadDisplayAds::SetBannerAllowed(true, &gameScene->object());
    }
    RestoreEventSystem();
    sLobbyPaused = false;
    sOpenShopScene.clear();
    if (lobby && lobby->isLoaded()) Scenes().SetActiveScene(lobby->name());
}
