// The popups the lobby opens over its home page: the chest's gift, the try-out before a level
// and the better-item offers of the upgrade cards, on the shipped assets.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/features/TrialPanel.h"
#include "game/lobby/ContentInfoBox.h"
#include "game/lobby/GameSceneAirdropGiftbox.h"
#include "game/lobby/GemGetPanel.h"
#include "game/race/GameScene.h"
#include "game/riders/MotorcycleHost.h"
#include "game/shop/ItemChangePanel.h"
#include "support/GameSceneTestAccess.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

// The popups hide the home page while they are open and bring it back on closing, so the tests
// read this as the sign that the lobby has the screen again.
bool HomePageUp(GameScene& scene) {
    return scene.ccHomePage()->activeSelf();
}

}  // namespace

TEST(GameSceneLobbyOffers, TheChestOpensTheFreeGemsPopupUnderTheDefaults) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    GameSceneAirdropGiftbox* chest = Access::chest(*scene);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->transform().parent(), scene->ccTopLayerTransform());

    // Raises the chest's own event, so the path from the chest through the scene to the popup is
    // covered, including the counted click. The next test calls the scene's handler directly.
    chest->onClick.Raise();
    EXPECT_EQ(race.Clicks("airdrop"), 1);
    GemGetPanel* gems = race.HostedBy<GemGetPanel>("AdRewardGiftHost");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->transform().parent(), scene->ccPopupLayerTransform());
    EXPECT_EQ(gems->tag(), eAdsTag::reward_gem_airdrop);
    EXPECT_EQ(gems->count(), 60);
    EXPECT_FALSE(HomePageUp(*scene));
    // The chest lies on the top layer and not on the home page, so it has to be hidden and shown
    // again separately.
    EXPECT_FALSE(chest->object().activeSelf());

    gems->CloseOnce();
    EXPECT_TRUE(HomePageUp(*scene));
    EXPECT_TRUE(chest->object().activeSelf());
    // After the gift is closed the chest comes back waiting and is not ready at once for another.
    EXPECT_TRUE(chest->IsWaiting());
}

TEST(GameSceneLobbyOffers, TheGiftPacksAreOfferedWhileTheyAreDue) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    // Switched on by a remote document, which never arrives in a run.
    QZApplication::Current()->SetRemoteJsonDataForTests(
        nlohmann::json{{"attGiftpackEnable", true}, {"qqGiftpackEnable", true}});
    // Taps the chest, expects the named host and closes whichever of the two panels it carries. A
    // fatal assertion would leave only the lambda, so a missing host is reported and skipped. The
    // frame at the end lets the closed popup go before the next lookup by name.
    auto tapAndClose = [&](const char* expectedHost) {
        scene->OnClickAirdropGiftBox();
        SceneObject* opened = race.host.world.Find(expectedHost);
        EXPECT_NE(opened, nullptr) << expectedHost;
        if (!opened) return;
        if (auto* info = opened->GetComponent<ContentInfoBox>()) info->CloseOnce();
        if (auto* gems = opened->GetComponent<GemGetPanel>()) gems->CloseOnce();
        race.Frames(1);
    };
    // The tracking gift: once a day, four times in all with the default maximum of 3.
    for (int day = 0; day < 4; ++day) {
        // Clearing the flag stands for a new day. The chat-group gift is marked as shown, so that
        // it cannot step in on the second tap and the gem popup is what remains.
        GameManager::setDailyAirdropATTGiftpackShowed(false);
        GameManager::setDailyAirdropQQGiftpackShowed(true);
        tapAndClose("TrackingGuideGiftHost");
        tapAndClose("AdRewardGiftHost");  // shown today already
    }
    // The gift is still offered when the count equals the maximum: it appears at counts 0, 1, 2
    // and 3, and the resulting 4 is above 3 and ends it.
    EXPECT_EQ(GameManager::attGiftpackDisplayTimes(), 4);
    GameManager::setDailyAirdropATTGiftpackShowed(false);
    // Both gifts are due by their daily flags now, so only the used-up count makes the chest pass
    // over the tracking gift and go on to the chat group's.
    GameManager::setDailyAirdropQQGiftpackShowed(false);
    tapAndClose("QQGiftHost");  // the tracking gift is used up

    // The chat-group gift ends once its number was copied.
    GameManager::setDailyAirdropQQGiftpackShowed(false);
    // Opened without the helper, which would close the popup before its button could be used.
    scene->OnClickAirdropGiftBox();
    auto* qq = race.host.world.Find("QQGiftHost")->GetComponent<ContentInfoBox>();
    qq->InvokeFeature();
    EXPECT_TRUE(GameManager::qqGiftpackQQGroupNumberHasCopied());
    qq->CloseOnce();
    race.Frames(1);
    // With the daily flag cleared, the copied number is the only thing left that can hold the gift
    // back.
    GameManager::setDailyAirdropQQGiftpackShowed(false);
    tapAndClose("AdRewardGiftHost");
    EXPECT_TRUE(HomePageUp(*scene));
}

/// A lobby visit after `playTimes` levels whose try-out offer the test triggers itself.
struct TrialLobby {
    explicit TrialLobby(int playTimes) : race(RaceHost::Save::AtLevel(playTimes)) {
        scene = race.Load();
        // Load has already placed a motorcycle. Removing it lets the tests see whether the offer
        // or its answer places the next one.
        if (scene) Access::dropHost(*scene);
    }
    // Null means that no panel was opened. The kind of try-out shows in the host's name, so both
    // names are tried.
    TrialPanel* Offer() {
        scene->TriggerTrialPanel();
        for (const char* name : {"MotorTrialPanelHost", "WeaponTrialPanelHost"})
            if (SceneObject* found = race.host.world.Find(name)) return found->GetComponent<TrialPanel>();
        return nullptr;
    }
    RaceHost race;
    // Points into the world owned by race, so it is valid only as long as this struct lives.
    GameScene* scene = nullptr;
};

TEST(GameSceneLobbyOffers, ATryOutIsOfferedOncePerLevelAndPlacesTheMotorcycleAfterTheAnswer) {
    // Each answer gets a fresh lobby, because the offer is made once per level and the first pass
    // would use it up.
    for (bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "declined");
        TrialLobby lobby(1);  // level 2 recommends a motorcycle
        ASSERT_NE(lobby.scene, nullptr);
        ASSERT_EQ(Access::level(*lobby.scene)->recommend, RecommendType::motor);
        TrialPanel* panel = lobby.Offer();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->object().name(), "MotorTrialPanelHost");
        EXPECT_EQ(panel->state(), TrialPanel::State::trialAds);
        EXPECT_EQ(panel->transform().parent(), lobby.scene->ccPopupLayerTransform());
        // Remembered as the displayed number, one more than the index passed to AtLevel: index 1
        // is level 2.
        EXPECT_EQ(GameScene::sLastShowTrialLevel, 2);
        EXPECT_FALSE(HomePageUp(*lobby.scene));
        EXPECT_EQ(Access::host(*lobby.scene), nullptr) << "no motorcycle until the answer";
        const auto item = std::dynamic_pointer_cast<ShopDataMotorcycle>(panel->shopData());
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->getted());

        // The argument is true for a declined offer, hence the negation.
        panel->Completed(!taken);
        lobby.race.Frames(5);
        MotorcycleHost* host = Access::host(*lobby.scene);
        ASSERT_NE(host, nullptr);
        // A taken try-out puts the rider on the offered motorcycle, which is still not owned; a
        // declined one falls back on the selected motorcycle.
        EXPECT_EQ(host->motorcycleRow(),
                  taken ? item->shopDataTemplate()
                        : ShopManager::Instance().selectedMotorcycle()->shopDataTemplate());
        EXPECT_EQ(Access::trial(*lobby.scene) != nullptr, taken);
        EXPECT_TRUE(HomePageUp(*lobby.scene));

        // Removed again so that the last check proves something: with the offer used up, the
        // trigger itself has to place a motorcycle without waiting for an answer.
        Access::dropHost(*lobby.scene);
        EXPECT_EQ(lobby.Offer(), nullptr) << "offered already for this level";
        EXPECT_NE(Access::host(*lobby.scene), nullptr);
    }
}

TEST(GameSceneLobbyOffers, TheLevelsRecommendationPicksTheKindAndAListedWeaponIsFree) {
    {
        TrialLobby lobby(0);  // level 1 recommends nothing
        ASSERT_NE(lobby.scene, nullptr);
        EXPECT_EQ(lobby.Offer(), nullptr);
        // With nothing to offer there is no answer to wait for, so the motorcycle is placed within
        // the same call.
        EXPECT_NE(Access::host(*lobby.scene), nullptr);
    }
    {
        TrialLobby lobby(3);  // level 4 recommends a weapon; the main row lists try-out weapons
        ASSERT_NE(lobby.scene, nullptr);
        ASSERT_EQ(Access::level(*lobby.scene)->recommend, RecommendType::weapon);
        // Read before the offer, because making the offer moves the index on by one to the next
        // listed weapon.
        const int index = ShopManager::Instance().trialWeaponIndex();
        TrialPanel* panel = lobby.Offer();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->object().name(), "WeaponTrialPanelHost");
        EXPECT_EQ(panel->state(), TrialPanel::State::trial);
        EXPECT_EQ(ShopManager::Instance().trialWeaponIndex(), index + 1);
        EXPECT_FALSE(GameManager::guideFirstTrial()) << "the free try shows its hand";
    }
}

TEST(GameSceneLobbyOffers, ABoughtRecommendationIsEquippedAtOnce) {
    RaceHost race(RaceHost::Save::AtLevel(3));
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    const auto item = ShopManager::Instance().recommendMotor();
    ASSERT_TRUE(item);
    MotorcycleHost* before = Access::host(*scene);
    // This reference turns false once the motorcycle is destroyed. The raw pointer beside it
    // cannot tell, so after the purchase it must not be dereferenced.
    Ref<MotorcycleHost> old = before;

    scene->OnRecommendMotor(item);
    auto* panel = race.host.world.Find("EquipmentReplacementPanelHost")->GetComponent<ItemChangePanel>();
    EXPECT_FALSE(HomePageUp(*scene));
    panel->ClosePanel();
    EXPECT_TRUE(HomePageUp(*scene));
    EXPECT_EQ(Access::host(*scene), before) << "closed without buying, nothing changes";
    // Lets the closed panel go, so that the lookup by the same name below finds the new one.
    race.Frames(1);

    // Adds the full price to whatever the save holds, so the purchase cannot fail for lack of
    // gems.
    GameManager::AddGem(item->getGemPrice(), "test");
    scene->OnRecommendMotor(item);
    panel = race.host.world.Find("EquipmentReplacementPanelHost")->GetComponent<ItemChangePanel>();
    panel->OnClickPurchase();
    EXPECT_TRUE(item->getted());
    EXPECT_EQ(ShopManager::Instance().selectedMotorcycle(), item);
    // No frame has run since the purchase, so the old motorcycle must be destroyed within the call
    // and not at the end of a frame.
    EXPECT_FALSE(old) << "the old motorcycle goes at once";
    ASSERT_NE(Access::host(*scene), nullptr);
    EXPECT_EQ(Access::host(*scene)->motorcycleRow(), item->shopDataTemplate());
}
