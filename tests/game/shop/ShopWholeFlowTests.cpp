// A garage visit from the start-up on: the executable's host and platform simulation, headless,
// over a save with gems to spend, the home page's garage button, two steps to the right, the gem
// button, "use", and the lobby riding the bought motorcycle; then Esc out of the weapon shop.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/GameManager.h"
#include "game/data/GameSaveEpoch.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopManager.h"
#include "game/lobby/MainMenuPanel.h"
#include "game/race/GameScene.h"
#include "game/riders/MotorcycleHost.h"
#include "game/shop/EquipmentUpgradeView.h"
#include "game/shop/MotorcycleScene.h"
#include "game/shop/WeaponScene.h"
#include "support/GameHost.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

namespace {

constexpr int32_t sStartGems = 5000;

struct Visit {
    explicit Visit(const TempFolder& data) : host(data.path()) { host.UsePhoneScreen(); }
    bool Start() {
        lobby = host.StartToLobby();
        // A later level's first lobby visit opens the task popup by itself; the player closes it.
        for (PopupPanel* popup : host.world.FindObjectsOfType<PopupPanel>())
            popup->Close();
        host.Frames(1);
        return lobby != nullptr;
    }
    void Tap(const SceneObject& button, int frames = 2) {
        Touch::Tap(host.world, button.transform());
        host.Frames(frames);
    }
    bool Loaded(const char* scene) { return host.world.Service<SceneManager>().IsSceneLoaded(scene); }
    template <class T> T* Find() {
        for (T* found : host.world.FindObjectsOfType<T>(true))
            return found;
        return nullptr;
    }

    GameHost host;
    GameScene* lobby = nullptr;
};

int CountLines(const std::filesystem::path& file, const std::string& needle) {
    std::ifstream in(file);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(ShopWholeFlow, TheGarageSellsAMotorcycleForGemsAndTheLobbyRidesIt) {
    TempFolder data;
    LogCapture log;
    std::string boughtId;
    {
        Visit visit(data);
        Prefs::SetInt(GameSaveEpoch::EpochKey, GameSaveEpoch::RequiredEpoch);
        Prefs::SetInt("gamePlayTimes", 3);
        Prefs::SetInt("gem", sStartGems);
        Prefs::SetInt("guideFirstUse", 1);  // the guide steps are done
        Prefs::SetInt("guideFirstBuy", 1);
        Prefs::Save();
        ASSERT_TRUE(visit.Start());
        MainMenuPanel* menu = GameSceneTestAccess::mainMenu(*visit.lobby);
        ASSERT_NE(menu, nullptr);
        MotorcycleHost* bike = GameSceneTestAccess::host(*visit.lobby);
        ASSERT_NE(bike, nullptr);

        visit.Tap(menu->motor()->object(), 30);
        ASSERT_TRUE(visit.Loaded("MotorcycleScene"));
        EXPECT_EQ(visit.host.world.activeScene().name(), "MotorcycleScene");
        EXPECT_FALSE(visit.lobby->ccHomePage()->activeSelf()) << "the lobby hides";
        MotorcycleScene* garage = visit.Find<MotorcycleScene>();
        ASSERT_NE(garage, nullptr);
        ASSERT_TRUE(garage->equipmentView);
        EquipmentUpgradeView& view = *garage->equipmentView;
        // The first motorcycle to the right of the equipped one that the gems buy.
        const auto& list = ShopManager::Instance().motorcycles();
        const int start = garage->selectIndex();
        int target = start + 1;
        while (target < int(list.size()) &&
               (list[size_t(target)]->getted() || list[size_t(target)]->getGemPrice() <= 0 ||
                !list[size_t(target)]->unlock()))
            ++target;
        ASSERT_LT(target, int(list.size()));
        for (int step = start + 1; step <= target; ++step) {
            visit.Tap(view.next->object(), 4);
            EXPECT_EQ(garage->selectIndex(), step) << "one item per press";
        }
        const auto item = list[size_t(garage->selectIndex())];
        boughtId = item->id();
        visit.Tap(view.primary->object(), 3);
        EXPECT_TRUE(item->getted());
        EXPECT_EQ(GameManager::gem(), sStartGems - item->getGemPrice());
        EXPECT_EQ(ShopManager::Instance().selectedMotorcycle(), item) << "obtained is equipped";
        ASSERT_TRUE(view.secondary->object().activeInHierarchy()) << "use";
        visit.Tap(view.secondary->object(), 6);

        EXPECT_FALSE(visit.Loaded("MotorcycleScene"));
        EXPECT_EQ(visit.host.world.activeScene().name(), "GameScene");
        EXPECT_TRUE(visit.lobby->ccHomePage()->activeSelf());
        MotorcycleHost* riding = GameSceneTestAccess::host(*visit.lobby);
        ASSERT_NE(riding, nullptr);
        EXPECT_NE(riding, bike) << "a new motorcycle";
        EXPECT_EQ(riding->motorcycleRow()->key, item->key());
        Prefs::Save();
        EXPECT_EQ(CountLines(data.path() / "analytics.jsonl", "gt_get_equ"), 1);
        EXPECT_GE(CountLines(data.path() / "analytics.jsonl", "gt_cost_coins"), 1);
    }
    {
        Visit again(data);
        ASSERT_TRUE(again.Start());
        EXPECT_EQ(Prefs::GetInt(boughtId, 0), 1) << "saved as owned";
        EXPECT_EQ(ShopManager::Instance().selectedMotorcycle()->id(), boughtId);

        // Esc out of the weapon shop: back to the same lobby, nothing quits.
        MotorcycleHost* bike = GameSceneTestAccess::host(*again.lobby);
        again.Tap(GameSceneTestAccess::mainMenu(*again.lobby)->weapon()->object(), 30);
        ASSERT_TRUE(again.Loaded("WeaponScene"));
        Touch::Push(again.host.world, InputEventType::BackDown);
        Touch::Push(again.host.world, InputEventType::BackUp);
        again.host.Frames(6);
        EXPECT_FALSE(again.Loaded("WeaponScene"));
        EXPECT_EQ(GameSceneTestAccess::host(*again.lobby), bike);
        EXPECT_TRUE(again.Loaded("GameScene"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
