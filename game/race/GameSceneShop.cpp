// The lobby's side of a shop visit: the openers' routines and the hooks the transition calls
// while a shop lies over the lobby and when it closes.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/lobby/GameAttributePanel.h"
#include "game/race/GameScene.h"
#include "game/riders/MotorcycleHost.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/shop/MotorcycleScene.h"
#include "game/shop/ShopTransitionWarmup.h"
#include "game/shop/WeaponScene.h"
#include "game/world/ThemePackCover.h"
#include "game/world/ThemePacks.h"

void GameScene::SetPresentationVisibleForShop(bool visible) {
    if (ccMainCamera())
        if (Camera* camera = ccMainCamera_Camera()) camera->setEnabled(visible);
    for (SceneObject* node : {ccMapRoot(), ccCanvas(), ccTopLayer(), ccHomePage()})
        if (node) node->SetActive(visible);
}

void GameScene::RefreshEquipmentFromShop() {
    ShopManager& shop = ShopManager::Instance();
    if (MotorcycleHost* host = mHost.Get()) {
        world().DestroyImmediate(&host->object());
        mHost = CreateHost(Vec3::Zero());
    }
    if (GameAttributePanel* cards = mGameAttributePanel.Get())
        cards->SetData(shop.selectedWeapon(), false, shop.selectedMotorcycle(), false);
    BeginGameplayWarmup();
}

void GameScene::NotifyLobbyShopClosed() {
    mShopTransitionPending = false;
    if (!mContinueLevelAfterShop) return;
    mContinueLevelAfterShop = false;
    mLastTrialShopData.reset();
    GotoPreparedNextLevel();
}

Routine GameScene::GotoMotorcycleSceneRoutine() {
    // After a try-out race the finished race goes before the shop loads.
    const bool coveredRace = mContinueLevelAfterShop;
    if (coveredRace) SetPresentationVisibleForShop(false);
    const std::shared_ptr<ShopDataMotorcycle> item =
        MotorcycleScene::selected ? MotorcycleScene::selected : ShopManager::Instance().selectedMotorcycle();
    const std::shared_ptr<MotorcycleTemplate> row = item ? item->shopDataTemplate() : nullptr;
    co_await ShopTransitionWarmup::ForMotorcycle(row);
    if (ThemePacks::RemoteEnabled && row) co_await ThemePackCover::EnsureMotorcycle(row->prefabPath, false);
    co_await LobbyShopTransition::EnterFromLobby(LobbyShopTransition::sMotorcycleSceneName);
    if (LobbyShopTransition::LobbyPaused()) co_return;  // pending until the shop closes
    ShopDidNotOpen(coveredRace);
}

Routine GameScene::GotoWeaponSceneRoutine() {
    const bool coveredRace = mContinueLevelAfterShop;
    if (coveredRace) SetPresentationVisibleForShop(false);
    const std::shared_ptr<ShopDataWeapon> item =
        WeaponScene::selected ? WeaponScene::selected : ShopManager::Instance().selectedWeapon();
    const std::shared_ptr<WeaponTemplate> row = item ? item->shopDataTemplate() : nullptr;
    co_await ShopTransitionWarmup::ForWeapon(row);
    if (ThemePacks::RemoteEnabled && row) {
        std::vector<std::shared_ptr<WeaponTemplate>> weapons{row};
        co_await ThemePackCover::EnsureWeapons(std::move(weapons), true, false);
    }
    co_await LobbyShopTransition::EnterFromLobby(LobbyShopTransition::sWeaponSceneName);
    if (LobbyShopTransition::LobbyPaused()) co_return;
    ShopDidNotOpen(coveredRace);
}

void GameScene::ShopDidNotOpen(bool coveredRace) {
    mShopTransitionPending = false;
    if (!coveredRace) return;
    SetPresentationVisibleForShop(true);
    // The result and the try-out offer are gone and no touch is bound: without this the player
    // would be left on the finished race. The level counter has already moved on.
    mContinueLevelAfterShop = false;
    mLastTrialShopData.reset();
    GotoPreparedNextLevel();
}
