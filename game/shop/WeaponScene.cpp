#include "game/shop/WeaponScene.h"

#include <utility>
#include <vector>

#include "engine/core/HostStatics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/app/shell/LoadingScene.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/world/ThemePackCover.h"

const bool WeaponScene::sResetRegistered = HostStatics::Add([] { selected.reset(); });

int32_t WeaponScene::lastEnterDays() {
    return Prefs::GetInt(sLastEnterDaysKey, 0);
}

void WeaponScene::setLastEnterDays(int32_t day) {
    Prefs::SetInt(sLastEnterDaysKey, day);
    Prefs::Save();
}

void WeaponScene::OnEnable() {
    (void)sResetRegistered;
    if (mBooted) return;
    mBooted = true;
    StartRoutine(ShopBootRoutine());
}

bool WeaponScene::Busy() const {
    return bool(mPreviewRoutine) || mEquipBusy;
}

void WeaponScene::Update(float dt) {
    SceneBase::Update(dt);
    if (LoadingScene::Loading || Busy() || !world().Service<Input>().backPressed()) return;
    LobbyShopTransition::RequestExitToLobby(false);
}

Routine WeaponScene::ShopBootRoutine() {
    HideArtSpotlights();
    co_await NextFrame();
    // Spread over frames: eight lookups a frame.
    const std::vector<Text*> texts = object().GetComponentsInChildren<Text>(true);
    std::vector<Ref<Text>> labels;
    for (Text* text : texts)
        if (!text->object().name().empty() && text->object().name().front() == '@') labels.emplace_back(text);
    for (size_t i = 0; i < labels.size(); ++i) {
        if (Text* text = labels[i].Get()) text->setText(GameManager::GetText(text->object().name()));
        if (i % 8 == 7) co_await NextFrame();
    }
    // TODO(shop): SetupEquipmentView, ShowcaseModelPass::Install, the arrows and the item panel.
    ShopManager& shop = ShopManager::Instance();
    mCount = int32_t(shop.weapons().size());
    const std::shared_ptr<ShopDataWeapon> start = selected ? selected : shop.selectedWeapon();
    const int32_t startIndex = start ? start->index() : -1;
    selected.reset();
    // TODO(shop): the mounts' bob and OnTouchScreenBegin on the swipe area's press.
    setLastEnterDays(GameManager::nowDay());
    co_await NextFrame();
    // TODO(shop): RequestSelect(startIndex) and wait until the weapon is ready.
    if (startIndex >= 0 && startIndex < mCount) {
        mSelectIndex = startIndex;
        mWeaponReady = true;
    }
}

void WeaponScene::OnClickPlay() {
    if (!mWeaponReady || mPreviewRoutine || mEquipBusy) return;
    StartRoutine(EquipAndPlay());
}

Routine WeaponScene::EquipAndPlay() {
    mEquipBusy = true;
    ShopManager& shop = ShopManager::Instance();
    if (mSelectIndex < 0 || mSelectIndex >= int32_t(shop.weapons().size())) co_return;
    const std::shared_ptr<ShopDataWeapon> item = shop.weapons()[size_t(mSelectIndex)];
    // Waits behind the retry cover until every resource of the weapon loads.
    std::vector<std::shared_ptr<WeaponTemplate>> weapons{item->shopDataTemplate()};
    co_await ThemePackCover::EnsureWeapons(std::move(weapons), false, true);
    shop.setSelectedWeapon(item);
    LobbyShopTransition::RequestExitToLobby(true);
}

void WeaponScene::OnClickGoback() {
    if (Busy()) return;
    LobbyShopTransition::RequestExitToLobby(false);
}
