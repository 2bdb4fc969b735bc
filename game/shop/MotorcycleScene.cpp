#include "game/shop/MotorcycleScene.h"

#include "engine/core/HostStatics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "game/app/shell/LoadingScene.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopManager.h"
#include "game/shop/LobbyShopTransition.h"

const bool MotorcycleScene::sResetRegistered = HostStatics::Add([] { selected.reset(); });

int32_t MotorcycleScene::lastEnterDays() {
    return Prefs::GetInt(sLastEnterDaysKey, 0);
}

void MotorcycleScene::setLastEnterDays(int32_t day) {
    Prefs::SetInt(sLastEnterDaysKey, day);
    Prefs::Save();
}

void MotorcycleScene::OnEnable() {
    (void)sResetRegistered;
    // The boot belongs to the scene: it stops when the scene goes.
    if (mBooted) return;
    mBooted = true;
    StartRoutine(ShopBootRoutine());
}

void MotorcycleScene::Update(float dt) {
    SceneBase::Update(dt);
    // The lobby below leaves the back key to the shop: here it only goes back.
    if (LoadingScene::Loading || !world().Service<Input>().backPressed()) return;
    LobbyShopTransition::RequestExitToLobby(false);
}

Routine MotorcycleScene::ShopBootRoutine() {
    HideArtSpotlights();
    co_await NextFrame();
    // TODO(shop): SetupEquipmentView, ShowcaseModelPass::Install, the item panel and the arrows.
    ShopManager& shop = ShopManager::Instance();
    shop.RefreshMotorcycleOrder();
    mCount = int32_t(shop.motorcycles().size());
    std::shared_ptr<ShopDataMotorcycle> start =
        selected ? shop.GetVisibleMotorcycle(selected->shopDataTemplate()) : nullptr;
    if (!start) start = shop.selectedMotorcycle();
    const int32_t startIndex = start ? start->index() : 0;
    selected.reset();
    // TODO(shop): OnTouchScreenBegin on the swipe area's press.
    setLastEnterDays(GameManager::nowDay());
    co_await NextFrame();
    // TODO(shop): RequestSelect(startIndex) and wait for the selection.
    mSelectIndex = startIndex;
}

void MotorcycleScene::OnClickPlay() {
    ShopManager& shop = ShopManager::Instance();
    if (mSelectIndex >= 0 && mSelectIndex < int32_t(shop.motorcycles().size()))
        shop.setSelectedMotorcycle(shop.motorcycles()[size_t(mSelectIndex)]);
    LobbyShopTransition::RequestExitToLobby(true);
}

void MotorcycleScene::OnClickGoback() {
    LobbyShopTransition::RequestExitToLobby(false);
}
