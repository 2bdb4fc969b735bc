// A weapon equipped in the lobby waits behind the readiness cover until its files load; a newer
// equip of a ready weapon wins over one still waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/race/GameScene.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/world/ThemePackCover.h"
#include "game/world/WeaponResources.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

namespace {

namespace fs = std::filesystem;

/// The lobby over a copy of the shipped assets, with one effect of a shop weapon that the
/// equipped one does not use put aside.
class WeaponEquipLobby {
public:
    // Everything is built in a fixed order: the copy must exist before the race loads from it, and
    // the file is moved only after the lobby is up, so the lobby itself starts with all its files.
    // An early return leaves scene, waiting or ready null, which is why the tests assert on them
    // first.
    WeaponEquipLobby() {
        fs::copy(GameTestWorld::RepoAssets(), mAssets.path(), fs::copy_options::recursive);
        race = std::make_unique<RaceHost>(RaceHost::Save{{{"gamePlayTimes", 12}}, {}}, mAssets.path());
        scene = race->Load();
        if (!scene) return;
        race->ClosePopups();
        ShopManager& shop = ShopManager::Instance();
        // The equipped weapon's own paths are the exclusion list. Hiding one of them would also
        // break a weapon that is already in use.
        const auto equipped = WeaponResources::Paths(shop.selectedWeapon()->shopDataTemplate(), false);
        for (const auto& candidate : shop.weapons()) {
            // There is no break here, so the last matching effect is kept. If a candidate brings
            // two effects the equipped weapon lacks, the second one ends up in missing.
            for (const std::string& path : WeaponResources::Paths(candidate->shopDataTemplate(), false))
                if (path.starts_with("Effect/") && std::ranges::find(equipped, path) == equipped.end())
                    missing = path;
            if (!missing.empty()) {
                waiting = candidate;
                break;
            }
        }
        if (!waiting) return;
        // A store path has neither folder nor suffix: "Effect/x" becomes
        // Resources/Effect/x.template.json inside the copy.
        mFile = mAssets.path() / "Resources" / (missing + ".template.json");
        fs::rename(mFile, mAssets.path() / "aside.template.json");
        // A second weapon that loads, neither the equipped one nor the waiting one.
        for (const auto& candidate : shop.weapons()) {
            if (candidate == waiting || candidate == shop.selectedWeapon()) continue;
            const auto paths = WeaponResources::Paths(candidate->shopDataTemplate(), false);
            // A candidate that lists the missing effect as well would get stuck in the same way,
            // so it cannot serve as the ready weapon.
            if (std::ranges::find(paths, missing) == paths.end()) {
                ready = candidate;
                break;
            }
        }
    }
    // Good for one call, and only after the constructor got as far as moving the file. This rename
    // overload throws when the source is not there.
    void PutBack() { fs::rename(mAssets.path() / "aside.template.json", mFile); }
    // Dereferences scene, so check that first. The result is null while the scene has no
    // motorcycle host or the host has no player.
    Player* rider() const {
        MotorcycleHost* host = GameSceneTestAccess::host(*scene);
        return host ? host->player.Get() : nullptr;
    }

private:
    // Declared ahead of race, since members are destroyed in reverse order: the race goes while
    // its asset folder object still exists.
    TempFolder mAssets;
    fs::path mFile;

public:
    LogCapture log;
    std::unique_ptr<RaceHost> race;
    GameScene* scene = nullptr;
    std::string missing;
    std::shared_ptr<ShopDataWeapon> waiting;
    std::shared_ptr<ShopDataWeapon> ready;
};

// Covers both halves of the wait: 120 frames in which neither the rider nor the saved selection
// may change, then a retry that succeeds because the file has returned.
TEST(GameSceneWeaponEquip, AWeaponThatDoesNotLoadIsEquippedOnlyAfterARetryFindsIt) {
    WeaponEquipLobby lobby;
    ASSERT_NE(lobby.scene, nullptr);
    ASSERT_TRUE(lobby.waiting);
    ASSERT_NE(lobby.rider(), nullptr);
    const auto before = lobby.rider()->weapon();
    const std::string savedBefore = Prefs::GetString(ShopManager::sSelectedWeaponKey);

    // The routine runs up to its first wait inside StartRoutine, so the cover can be checked
    // before a frame has passed.
    lobby.scene->StartRoutine(lobby.scene->EquipPreparedWeapon(lobby.waiting, true));
    ASSERT_TRUE(ThemePackCover::IsShown());
    EXPECT_EQ(ThemePackCover::LabelText(), "武器资源缺失：" + lobby.missing);
    lobby.race->Frames(120);
    EXPECT_EQ(lobby.rider()->weapon(), before) << "no way past the cover but a retry";
    EXPECT_EQ(Prefs::GetString(ShopManager::sSelectedWeaponKey), savedBefore);

    // The file must be back before the button is pressed, or the retry would meet the same gap.
    lobby.PutBack();
    ASSERT_NE(ThemePackCover::RetryButton(), nullptr);
    const Vec2 retry = Touch::On(ThemePackCover::RetryButton()->transform());
    lobby.race->Press(retry);
    lobby.race->Release(retry);
    // One frame is enough to load and equip the weapon. The cover object takes one more to
    // disappear, hence the second single frame below.
    lobby.race->Frames(1);
    EXPECT_EQ(lobby.rider()->weapon(), lobby.waiting->shopDataTemplate());
    EXPECT_EQ(ShopManager::Instance().selectedWeapon(), lobby.waiting) << "the selection is saved";
    lobby.race->Frames(1);
    EXPECT_FALSE(ThemePackCover::IsShown());
    EXPECT_EQ(lobby.race->host.world.Find("ThemePackCover"), nullptr) << "gone the frame after";
}

TEST(GameSceneWeaponEquip, ANewerEquipOfAReadyWeaponWinsOverOneWaitingBehindTheCover) {
    WeaponEquipLobby lobby;
    ASSERT_NE(lobby.scene, nullptr);
    ASSERT_TRUE(lobby.waiting);
    ASSERT_TRUE(lobby.ready);
    lobby.scene->StartRoutine(lobby.scene->EquipPreparedWeapon(lobby.waiting, true));
    lobby.race->Frames(3);
    ASSERT_TRUE(ThemePackCover::IsShown());

    // All files of this weapon are present, so it is equipped within the call itself; the next
    // line checks the rider without running a frame.
    lobby.scene->StartRoutine(lobby.scene->EquipPreparedWeapon(lobby.ready, true));
    EXPECT_EQ(lobby.rider()->weapon(), lobby.ready->shopDataTemplate());
    lobby.race->Frames(1);
    EXPECT_FALSE(ThemePackCover::IsShown()) << "the one cover goes with the newer equip";

    // The older request has no cover left to retry from; even with its file back it never equips.
    lobby.PutBack();
    // Sixty frames give the older routine ample time to resume, if it were still alive, and to
    // overwrite the newer weapon.
    lobby.race->Frames(60);
    EXPECT_EQ(lobby.rider()->weapon(), lobby.ready->shopDataTemplate());
    EXPECT_EQ(ShopManager::Instance().selectedWeapon(), lobby.ready);
}

TEST(GameSceneWeaponEquip, ATryOutPlacementWaitsBehindTheCoverAndTakesItAlongWhenDropped) {
    WeaponEquipLobby lobby;
    ASSERT_NE(lobby.scene, nullptr);
    ASSERT_TRUE(lobby.waiting);
    // Without the existing host, a host found later could only come from the routine, which makes
    // the null check below meaningful.
    GameSceneTestAccess::dropHost(*lobby.scene);
    GameSceneTestAccess::setTrial(*lobby.scene, lobby.waiting);
    lobby.scene->StartRoutine(lobby.scene->SpawnHostAfterTrial(false));
    lobby.race->Frames(30);
    ASSERT_TRUE(ThemePackCover::IsShown()) << "the lent weapon's files are not there";
    EXPECT_EQ(GameSceneTestAccess::host(*lobby.scene), nullptr) << "no motorcycle behind the cover";

    // The scene's controller goes while the routine waits: the cover goes with the routine.
    lobby.race->host.world.DestroyImmediate(&lobby.scene->object());
    // No frame runs after the destroy, so the cover has to go as part of destroying the
    // controller, not in a later update.
    EXPECT_FALSE(ThemePackCover::IsShown());
}

}  // namespace
