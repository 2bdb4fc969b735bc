/*
 * Plays one weapon equip from end to end in a shell world whose asset folder is a private copy, so
 * an effect file can be taken away and brought back. The coroutine waits in the resource check
 * before it touches the rider, and the test follows the shared flag, the rider's weapon and the
 * cover's label through three stages: file missing, retry with it still missing, retry with it
 * restored. The file must be gone before the routine starts and back before the last tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HostWorld.h"
#include "engine/host/SafeAreaInsets.h"
#include "engine/resources/Resources.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/LegacyMotorcycleRider.h"
#include "game/riders/Player.h"
#include "game/world/ThemePackCover.h"
#include "game/world/WeaponResources.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

namespace {

namespace fs = std::filesystem;

// The lobby's equip: the cover's check, then the item on the rider.
Routine EquipBehindTheCover(Player* rider, std::shared_ptr<ShopDataWeapon> item, bool* equipped) {
    std::vector<std::shared_ptr<WeaponTemplate>> weapons{item->shopDataTemplate()};
    Routine check = ThemePackCover::EnsureWeapons(std::move(weapons), false, true);
    co_await std::move(check);
    // Reached only when the awaited check has completed, so the rider keeps the old weapon while
    // the cover is up. The flag is set after the weapon, so true means the equip is done.
    rider->SetWeapon(*item);
    *equipped = true;
}

TEST(WeaponEquipFlow, AWeaponWithAMissingEffectGoesOnTheRiderOnlyAfterARetryFindsIt) {
    // The real assets in a folder of the test's own, so one file can be taken away.
    TempFolder assets;
    fs::copy(GameTestWorld::RepoAssets(), assets.path(), fs::copy_options::recursive);
    LogCapture log;
    GameTestWorld::Setup setup = GameTestWorld::WithAssets(assets.path());
    setup.shell = true;
    GameTestWorld t{setup};
    GameManager::Init();
    PrepareHostWorld(t.world);  // taps reach the interface as on a device
    ApplyHostScreen(t.world, 1080, 1920, SafeAreaInsets());

    // A shop weapon with an effect the equipped one does not share; that file goes aside.
    ShopManager& shop = ShopManager::Instance();
    ASSERT_TRUE(shop.selectedWeapon());
    const auto equippedPaths = WeaponResources::Paths(shop.selectedWeapon()->shopDataTemplate(), false);
    std::shared_ptr<ShopDataWeapon> item;
    std::string missing;
    for (const auto& candidate : shop.weapons()) {
        // A later match within the same weapon overwrites an earlier one: with unshared effects A
        // and B, missing ends as B. The outer loop then stops at this weapon.
        for (const std::string& path : WeaponResources::Paths(candidate->shopDataTemplate(), false))
            if (path.starts_with("Effect/") && std::ranges::find(equippedPaths, path) == equippedPaths.end())
                missing = path;
        if (!missing.empty()) {
            item = candidate;
            break;
        }
    }
    ASSERT_TRUE(item);
    // Resource paths carry no root or extension, so Effect/ITO/x is the file
    // Resources/Effect/ITO/x.template.json in the copied folder.
    const fs::path file = assets.path() / "Resources" / (missing + ".template.json");
    const fs::path aside = assets.path() / "aside.template.json";
    fs::rename(file, aside);

    Player* rider = Player::Create(t.world.CreateObject("chassis"), LegacyMotorcycleRider::Skin,
                                   LegacyMotorcycleRider::Controller);
    ASSERT_NE(rider, nullptr);
    rider->SetWeapon(*shop.selectedWeapon());
    const auto before = rider->weapon();

    bool equipped = false;
    rider->StartRoutine(EquipBehindTheCover(rider, item, &equipped));
    ASSERT_TRUE(ThemePackCover::IsShown());
    EXPECT_EQ(ThemePackCover::LabelText(), "武器资源缺失：" + missing);
    ASSERT_NE(ThemePackCover::RetryButton(), nullptr);
    EXPECT_TRUE(ThemePackCover::RetryButton()->activeInHierarchy());
    // Many frames pass here so that a timeout or a repeated check inside the routine would show up
    // as an early equip.
    t.Frames(120);
    EXPECT_FALSE(equipped) << "no way past the cover but the retry";
    EXPECT_EQ(rider->weapon(), before);

    // A tap while the file is still away runs the check again, which covers the screen anew.
    const Ref<SceneObject> firstRetry = ThemePackCover::RetryButton();
    Touch::Tap(t.world, ThemePackCover::RetryButton()->transform());
    t.Frames(2);
    EXPECT_FALSE(equipped);
    // A Ref tests false once its object is destroyed, which tells a rebuilt cover from the old one
    // although the label reads the same.
    EXPECT_FALSE(firstRetry) << "the first cover went with the tap";
    ASSERT_TRUE(ThemePackCover::IsShown());
    EXPECT_EQ(ThemePackCover::LabelText(), "武器资源缺失：" + missing);

    fs::rename(aside, file);
    Touch::Tap(t.world, ThemePackCover::RetryButton()->transform());
    t.Frames(1);
    EXPECT_TRUE(equipped);
    EXPECT_EQ(rider->weapon(), item->shopDataTemplate());
    EXPECT_EQ(rider->weaponAttribute(), item->attribute());
    // The equip shows one frame before the cover's object has left the world, so the two are
    // checked in separate frames.
    t.Frames(1);
    EXPECT_FALSE(ThemePackCover::IsShown());
    EXPECT_EQ(t.world.Find("ThemePackCover"), nullptr) << "gone the frame after";
}

}  // namespace
