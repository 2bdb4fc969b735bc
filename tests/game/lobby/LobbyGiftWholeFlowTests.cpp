// The lobby's offers played as a person would, headless over the shipped assets and the desktop
// simulation: the chest falls two minutes after start-up, a tap opens the free gems and the
// placeholder ad pays them; a later lobby visit lends a motorcycle for an ad; a card at its top
// level sells the next motorcycle for gems.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Clock.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/GameManager.h"
#include "game/data/GameSaveEpoch.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopManager.h"
#include "game/features/TrialPanel.h"
#include "game/lobby/GameAttributePanel.h"
#include "game/lobby/GameSceneAirdropGiftbox.h"
#include "game/lobby/GemGetPanel.h"
#include "game/lobby/MainMenuPanel.h"
#include "game/race/GameScene.h"
#include "game/riders/MotorcycleHost.h"
#include "game/shop/EquipmentReplacementView.h"
#include "game/shop/ItemChangePanel.h"
#include "platform/events/AnalyticsFileReader.h"
#include "platform/events/FileEventLog.h"
#include "support/GameHost.h"
#include "support/GameSceneTestAccess.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

namespace {

// Counts the payments recorded in the analytics file, not in memory. Parameters are tested before
// they are read, as a record may have none, and a record without a "method" falls back to the
// empty string and is not counted.
int AirdropPayments(const std::filesystem::path& data) {
    int n = 0;
    for (const AnalyticsRecord& r : AnalyticsFileReader::Read(data / FileEventLog::sFileName))
        if (r.event == "gt_get_coins" && r.parameters &&
            r.parameters->value("method", "") == "reward_gem_airdrop")
            ++n;
    return n;
}

/// The executable's host on a save of this format with `playTimes` levels completed.
struct SavedLobby {
    // The host is built first, then the values are written and saved, all before the test starts
    // the game. A negative `gems` leaves the gem key unwritten; 0 is written as a real balance.
    SavedLobby(const TempFolder& data, int playTimes, int gems = -1) : host(data.path()) {
        host.UsePhoneScreen();
        Prefs::SetInt(GameSaveEpoch::EpochKey, GameSaveEpoch::RequiredEpoch);
        Prefs::SetInt("gamePlayTimes", playTimes);
        if (gems >= 0) Prefs::SetInt("gem", gems);
        Prefs::Save();
    }
    GameHost host;
};

}  // namespace

// Follows one chest through its whole cycle: waiting, falling, landed, tapped, paid and waiting
// again. Loops with a frame limit stand where the moment is not exact, so a chest that never falls
// fails the test and does not hang it.
TEST(LobbyGiftWholeFlow, TheChestFallsATapOpensTheFreeGemsAndTheAdPaysThem) {
    TempFolder data;
    GameHost host(data.path());
    host.UsePhoneScreen();
    // Close to the first drop before the lobby opens: the chest's wait is set when it is made.
    host.world.clock().AdvanceRealTime(110.0);
    ASSERT_TRUE(host.StartToGameScene());
    GameSceneAirdropGiftbox* chest = nullptr;
    for (GameSceneAirdropGiftbox* found : host.world.FindObjectsOfType<GameSceneAirdropGiftbox>(true))
        chest = found;
    ASSERT_NE(chest, nullptr);
    // Kept beside the raw pointer so that the end of the test can tell whether the chest still
    // exists before reading it.
    Ref<GameSceneAirdropGiftbox> ref = chest;
    // Up to 1800 frames, 30 seconds at 60 a second, and the loop stops on the first frame of the
    // fall.
    for (int i = 0; i < 60 * 30 && !chest->IsDropping(); ++i)
        host.Frames(1);
    ASSERT_TRUE(chest->IsDropping()) << "the chest falls near two minutes after start-up";
    // 6.2 seconds make 372 frames, enough for the fall to end; the chest is tapped only after it
    // has landed.
    host.Frames(int(6.2 * 60));
    ASSERT_FALSE(chest->IsDropping()) << "landed";

    const int gems = GameManager::gem();
    // The press goes to the descendant "BX" when the chest has one and to the chest itself
    // otherwise.
    Touch::Tap(host.world, chest->transform().FindDescendant("BX") ? *chest->transform().FindDescendant("BX")
                                                                   : chest->transform());
    host.Frames(2);
    // Taken two frames after the press, so it is slightly later than the real moment; the
    // tolerance of one second below covers that.
    const double tappedAt = host.world.clock().realtimeSinceStartup();
    SceneObject* popupHost = host.world.Find("AdRewardGiftHost");
    ASSERT_NE(popupHost, nullptr) << "the tap opens the free gems";
    GemGetPanel* panel = popupHost->GetComponent<GemGetPanel>();
    ASSERT_NE(panel, nullptr);
    // The next drop is counted from the tap, 120 seconds on, and is already set while the popup is
    // still open.
    EXPECT_NEAR(GameSceneAirdropGiftbox::sNextShowTime, tappedAt + 120.0, 1.0);
    SceneObject* home = nullptr;
    for (GameScene* scene : host.world.FindObjectsOfType<GameScene>(true))
        home = scene->ccHomePage();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->activeSelf());

    host.Frames(40);  // the popup's entrance
    // The popup is destroyed when the ad ends, so the loop watches this Ref; the raw `panel` must
    // not be read after that.
    Ref<GemGetPanel> open = panel;
    Touch::Tap(host.world, panel->view()->action->transform());
    for (int i = 0; i < 60 * 10 && open; ++i)
        host.Frames(1);
    EXPECT_FALSE(open) << "the finished ad closes the popup";
    EXPECT_EQ(GameManager::gem(), gems + 60);
    // One record exactly: a missing payment and one logged twice both fail.
    EXPECT_EQ(AirdropPayments(data.path()), 1);
    EXPECT_TRUE(home->activeSelf()) << "the home page is back";
    // A fatal check, because the next line reads the chest through the raw pointer.
    ASSERT_TRUE(ref);
    EXPECT_TRUE(chest->IsWaiting()) << "and the next drop is due";
}

// The offer depends on the visit as well as on the level, so the test enters the lobby twice in
// one run: the first must stay quiet, the second must open the popup and hold back the motorcycle
// until it is answered.
TEST(LobbyGiftWholeFlow, ALaterLobbyVisitLendsTheNextMotorcycleForAWatchedAd) {
    TempFolder data;
    SavedLobby lobby(data, 1);  // level 2 recommends a motorcycle
    GameHost& host = lobby.host;
    ASSERT_TRUE(host.StartToGameScene());
    host.Frames(2);
    ASSERT_EQ(host.HostedBy<TrialPanel>("MotorTrialPanelHost"), nullptr) << "never on the first visit";

    // The second visit of the run, as after a lost race.
    Ref<GameScene> first = host.scene();
    GameScene::Enter(GameScene::SceneMode::normal);
    ASSERT_TRUE(host.Until(10, [&] { return !first && host.scene(); }));
    TrialPanel* panel = nullptr;
    // The single `=` is meant: the lambda stores the popup it finds, and the pointer, as a truth
    // value, ends the wait.
    ASSERT_TRUE(host.Until(5, [&] { return panel = host.HostedBy<TrialPanel>("MotorTrialPanelHost"); }));
    EXPECT_EQ(panel->state(), TrialPanel::State::trialAds);
    // The cast gives null when the offer is not a motorcycle, which the next assertion catches.
    const auto item = std::dynamic_pointer_cast<ShopDataMotorcycle>(panel->shopData());
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->getted());
    GameScene* scene = host.scene();
    EXPECT_EQ(GameSceneTestAccess::host(*scene), nullptr) << "no motorcycle before the answer";

    host.Frames(40);  // the entrance
    Ref<TrialPanel> open = panel;
    Touch::Tap(host.world, panel->replacementView()->ads->transform());
    // Both conditions are needed: the popup must be gone and the scene must have its motorcycle,
    // and the two need not happen in the same frame.
    ASSERT_TRUE(host.Until(10, [&] { return !open && GameSceneTestAccess::host(*scene); }))
        << "the finished ad takes the try-out";
    MotorcycleHost* bike = GameSceneTestAccess::host(*scene);
    EXPECT_EQ(bike->motorcycleRow(), item->shopDataTemplate());
    EXPECT_EQ(bike->upgradeLevel(), item->maxLevel()) << "lent at its top level";
    // The row and the top level come from the shop item, yet the item itself must stay unowned.
    EXPECT_FALSE(item->getted()) << "lent, not given";
    host.Frames(3);
    EXPECT_TRUE(scene->ccHomePage()->activeSelf()) << "the home page is back once the motorcycle is placed";
}

// Starts with a fully upgraded motorcycle and enough gems, buys the next one through its card,
// then checks that the purchase reached the shop, the wallet, the cards and the motorcycle in the
// scene.
TEST(LobbyGiftWholeFlow, ACardAtItsTopLevelSellsTheNextMotorcycleForGems) {
    TempFolder data;
    SavedLobby lobby(data, 3, 5000);
    GameHost& host = lobby.host;
    // The equipped motorcycle at its top level: its card offers the next one.
    Prefs::SetString(ShopManager::sSelectedMotorcycleKey, "1001");
    // Level 3 has to be the top level of this motorcycle for the card to offer another; the
    // isMaxLevel assertion below guards that should the tables change.
    Prefs::SetInt("motor1001level", 3);
    Prefs::Save();
    ASSERT_TRUE(host.StartToGameScene());
    host.Frames(2);
    GameScene* scene = host.scene();
    ASSERT_NE(scene, nullptr);
    // A popup left open would lie over the card and take the press meant for it.
    for (PopupPanel* popup : host.world.FindObjectsOfType<PopupPanel>())
        popup->Close();  // what the visit opened by itself
    host.Frames(2);
    ShopManager& shop = ShopManager::Instance();
    ASSERT_TRUE(shop.selectedMotorcycle()->isMaxLevel());
    // Read before the purchase and kept, so every later check compares with the item that was on
    // offer at the time of the tap.
    const auto offered = shop.recommendMotor();
    ASSERT_TRUE(offered);

    MainMenuPanel* menu = GameSceneTestAccess::mainMenu(*scene);
    ASSERT_NE(menu, nullptr);
    Touch::Tap(host.world, menu->rightUpgrade()->transform());
    host.Frames(2);
    ItemChangePanel* panel = host.HostedBy<ItemChangePanel>("EquipmentReplacementPanelHost");
    ASSERT_NE(panel, nullptr) << "the card opens the item change popup";
    EXPECT_EQ(panel->shopData(), offered);
    host.Frames(40);  // the entrance
    // Taken just before the purchase, so the difference is the price alone.
    const int gems = GameManager::gem();
    Touch::Tap(host.world, panel->view()->purchase->transform());
    host.Frames(3);
    EXPECT_TRUE(offered->getted());
    EXPECT_EQ(GameManager::gem(), gems - offered->getGemPrice());
    EXPECT_EQ(shop.selectedMotorcycle(), offered);
    EXPECT_EQ(GameSceneTestAccess::cards(*scene)->motor(), offered) << "on the cards";
    ASSERT_NE(GameSceneTestAccess::host(*scene), nullptr);
    EXPECT_EQ(GameSceneTestAccess::host(*scene)->motorcycleRow(), offered->shopDataTemplate())
        << "on the road";
    EXPECT_TRUE(scene->ccHomePage()->activeSelf());
}
