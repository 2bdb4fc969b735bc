// The lobby's home page on the shipped scene and main menu: the gates, the first-visit branch, the
// button hand-over, the toggles around popups and the race, the dots and the cards' level-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/features/TrialPanel.h"
#include "game/lobby/GameAttributePanel.h"
#include "game/lobby/MainMenuPanel.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

// The guide key is written just when upgradeGuideDone is true; otherwise the save stays as AtLevel
// built it, so the guide counts as pending. Visit(3, true) therefore means three completed levels
// with the upgrade guide behind the player.
RaceHost::Save Visit(int playTimes, bool upgradeGuideDone = false) {
    RaceHost::Save save = RaceHost::Save::AtLevel(playTimes);
    if (upgradeGuideDone) save.ints["guideFirstUpgrade"] = 1;
    return save;
}

// Counts hosts near x = 0 and z = 0 and ignores height. The z tolerance is wider: a host at z =
// 0.04 counts and one at z = 0.06 does not. Callers expect 1 when a motorcycle is parked and 0
// while the road is empty, so a duplicate host fails them too.
int HostsAtTheOrigin(RaceHost& race) {
    int n = 0;
    for (MotorcycleHost* host : race.host.world.FindObjectsOfType<MotorcycleHost>(true))
        n += std::abs(host->transform().position().x) < 1e-3f &&
             std::abs(host->transform().position().z) < 0.05f;
    return n;
}

// A null button reads as "no dot", so an expected false does not prove that the button exists. A
// button that is passed in must have an AlertIcon child, because the result of Find is used
// directly.
bool Dot(CustomButton* button) {
    return button && button->transform().Find("AlertIcon")->object().activeSelf();
}

}  // namespace

TEST(GameSceneHomePage, FeaturesOpenWithTheCompletedLevels) {
    // The shipped gates: cards 1, motorcycle 2, weapon 2, task 1, sign-in 0, challenge 3.
    struct Case {
        int playTimes;
        bool cards, motor, weapon, task, signin, challenge;
    };
    // Counts 0 to 3 put the gates at 1, 2 and 3 on both sides of their limit: the challenge
    // button, for example, is still closed at 2 and opens at 3. Sign-in has gate 0, so it is open
    // in every row.
    const Case cases[] = {
        {0, false, false, false, false, true, false},
        {1, true, false, false, true, true, false},
        {2, true, true, true, true, true, false},
        {3, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playTimes);
        // The capture starts before the race is built, so errors logged while the scene loads are
        // part of the count at the end of the case.
        LogCapture log;
        RaceHost race(Visit(c.playTimes));
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        MainMenuPanel* menu = Access::mainMenu(*scene);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->upgradeRoot()->activeSelf(), c.cards);
        // A closed gate shows in two ways: the buttons exist but are inactive, while the cards are
        // not there at all and the accessor returns null. Code that uses the cards has to allow
        // for that null.
        EXPECT_EQ(Access::cards(*scene) != nullptr, c.cards);
        EXPECT_EQ(menu->motor()->object().activeSelf(), c.motor);
        EXPECT_EQ(menu->weapon()->object().activeSelf(), c.weapon);
        EXPECT_EQ(menu->task()->object().activeSelf(), c.task);
        EXPECT_EQ(menu->signin()->object().activeSelf(), c.signin);
        EXPECT_EQ(menu->challenge()->object().activeSelf(), c.challenge);
        EXPECT_FALSE(scene->ccexchangeBtn()->activeSelf());
        EXPECT_EQ(HostsAtTheOrigin(race), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST(GameSceneHomePage, TheFirstVisitOffersOneThingAndParksTheMotorcycleOnce) {
    struct Case {
        const char* why;
        RaceHost::Save save;
        bool flagBefore;
        bool hintShown;  // "drag2Play"
        bool taskDot;
        bool flagAfter;
    };
    // This save differs from the fourth case only by completedLevelCount. With it the hint shows
    // and the flag stays false, so waiting rewards take precedence over the first-visit branch.
    RaceHost::Save rewards = Visit(2);
    rewards.ints["completedLevelCount"] = 3;  // a finished challenge run waits for its rewards
    const Case cases[] = {
        {"challenge rewards wait", rewards, false, true, false, false},
        {"no level done", Visit(0), false, true, false, false},
        {"one level done, first visit", Visit(1), false, false, true, true},
        {"two levels done, first visit", Visit(2), false, false, false, true},
        {"a later visit: the try-out step", Visit(1), true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RaceHost race(c.save);
        // The flag is static and outlives a scene, so without this line a case would start with
        // what the previous one left. It has to be set before Load, because the load picks the
        // branch from it.
        GameScene::sHasDisplayTaskPanel = c.flagBefore;
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->ccdrag2Play()->activeSelf(), c.hintShown);
        // With the flag clear, one completed level lights the task dot and two do not. With the
        // flag already set, one completed level does not light it either.
        EXPECT_EQ(Dot(Access::mainMenu(*scene)->task()), c.taskDot);
        EXPECT_EQ(GameScene::sHasDisplayTaskPanel, c.flagAfter);
        if (c.flagBefore) {
            // Level 2 offers a motorcycle to try; the road stays empty until the answer.
            SceneObject* offer = race.host.world.Find("MotorTrialPanelHost");
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(HostsAtTheOrigin(race), 0);
            // Answering the offer is what puts the motorcycle on the road: the count is 0 before
            // this call and 1 a few frames after it. The other cases reach the same final check
            // without an offer.
            offer->GetComponent<TrialPanel>()->Completed(true);
            race.Frames(5);
        }
        EXPECT_EQ(HostsAtTheOrigin(race), 1);
    }
}

TEST(GameSceneHomePage, TheMenuTakesOverTheScenesButtons) {
    RaceHost race(Visit(1));
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    MainMenuPanel* menu = Access::mainMenu(*scene);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->object().name(), "MainMenuPanel");
    EXPECT_EQ(&menu->transform().parent()->object(), scene->ccHomePage());
    // Pointers are compared, not names: the scene's accessors must return the very buttons the
    // menu owns. A scene that kept its old pointers would go on driving buttons the player no
    // longer sees.
    EXPECT_EQ(scene->ccmotorBtn_CustomButton(), menu->motor());
    EXPECT_EQ(scene->ccweaponBtn_CustomButton(), menu->weapon());
    EXPECT_EQ(scene->cctaskBtn_CustomButton(), menu->task());
    EXPECT_EQ(scene->ccsigninBtn_CustomButton(), menu->signin());
    EXPECT_EQ(scene->ccchallengeBtn_CustomButton(), menu->challenge());
    EXPECT_EQ(scene->ccsetting_CustomButton(), menu->settings());
    // The scene hands out transforms separately from the button components, so both have to be
    // switched to the menu's objects. Dots and hands are attached through these transforms.
    EXPECT_EQ(scene->ccsettingTransform(), &menu->settings()->transform());
    EXPECT_EQ(scene->cctaskBtnTransform(), &menu->task()->transform());
    EXPECT_TRUE(menu->motor()->onClick.HasListeners()) << "bound";
    EXPECT_TRUE(menu->settings()->onClick.HasListeners());
    EXPECT_EQ(QZUtils::FindObjectByName(scene->ccCanvas(), "setting"), nullptr) << "the scene's own is gone";
}

TEST(GameSceneHomePage, APopupHidesThePageAndTheTopDecorationTakesItsPlace) {
    RaceHost race(Visit(1));
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    MainMenuPanel* menu = Access::mainMenu(*scene);
    SceneObject* decor = Access::inGameDecor(*scene);
    ASSERT_NE(decor, nullptr);
    EXPECT_EQ(&decor->transform().parent()->object(), scene->ccTopLayer());
    EXPECT_FALSE(QZUtils::FindObjectByName(decor, "BottomDecor")->activeSelf());
    EXPECT_NE(QZUtils::FindObjectByName(scene->ccHomePage(), "HomePageDecor"), nullptr);

    // The second round starts from the state the first one left, which catches a toggle that works
    // once but does not restore everything.
    for (int round = 0; round < 2; ++round) {
        scene->HideBottomUI();
        EXPECT_FALSE(scene->ccHomePage()->activeSelf());
        EXPECT_TRUE(decor->activeSelf());
        EXPECT_FALSE(menu->settings()->object().activeSelf());
        EXPECT_EQ(MainMenuPanel::activePanel(), nullptr) << "rewards fly nowhere meanwhile";
        // The fly is queued while no panel is active, so it has to wait. It must survive until
        // ShowBottomUI makes the menu the active panel again, and then start after a short delay.
        GameManager::QueueMainMenuFly(true, false, nullptr);
        scene->ShowBottomUI();
        EXPECT_TRUE(scene->ccHomePage()->activeSelf());
        EXPECT_FALSE(decor->activeSelf());
        EXPECT_TRUE(menu->settings()->object().activeSelf());
        EXPECT_EQ(MainMenuPanel::activePanel(), menu);
        // Looks at the direct children of the canvas and is called afresh for each check, since
        // flying rewards come and go between frames.
        auto flies = [&] {
            int n = 0;
            for (size_t i = 0; i < scene->ccCanvas()->transform().childCount(); ++i)
                n += scene->ccCanvas()->transform().GetChild(i)->object().name() == "RewardFly";
            return n;
        };
        // Taken as a baseline because coins from the first round may still be in the air. The
        // checks below compare against it: unchanged after one frame, then 8 more after another
        // 0.1 s.
        const int flying = flies();
        race.Frames(1);
        EXPECT_EQ(flies(), flying) << "0.05 s later";
        race.Seconds(0.1);
        EXPECT_EQ(flies(), flying + 8) << "the queued coins";
    }

    // The race start unbinds the buttons and leaves only the top decoration.
    scene->HideHomePage();
    EXPECT_FALSE(menu->motor()->onClick.HasListeners());
    EXPECT_TRUE(decor->activeSelf());
}

TEST(GameSceneHomePage, RedDotsUseTheButtonsOwnIconElseAddOne) {
    RaceHost race(Visit(2));
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    Transform* motor = scene->ccmotorBtnTransform();
    // The dot may already be lit after loading. Switching it off first makes the later true a
    // result of ShowDotHint and not of the load.
    scene->HideDotHint(motor);
    EXPECT_FALSE(Dot(Access::mainMenu(*scene)->motor()));
    scene->ShowDotHint(motor);
    EXPECT_TRUE(Dot(Access::mainMenu(*scene)->motor()));
    EXPECT_EQ(QZUtils::FindObjectByName(&motor->object(), "HomeDotHint"), nullptr);

    // This object has no AlertIcon, so ShowDotHint has to create a child named HomeDotHint. It
    // does not look for an earlier one: two calls leave two children, and one HideDotHint takes
    // away just one of them.
    SceneObject* bare = race.host.world.CreateObject("Bare", scene->ccHomePageTransform());
    scene->ShowDotHint(&bare->transform());
    scene->ShowDotHint(&bare->transform());
    EXPECT_EQ(bare->transform().childCount(), 2u) << "one more each call";
    EXPECT_EQ(bare->transform().GetChild(0)->object().name(), "HomeDotHint");
    scene->HideDotHint(&bare->transform());
    // The count is read a frame after the hide, so the removal need not be complete when
    // HideDotHint returns.
    race.Frames(1);
    EXPECT_EQ(bare->transform().childCount(), 1u);
}

TEST(GameSceneHomePage, TheChallengeHandWaitsForTheUpgradeGuide) {
    struct Case {
        const char* why;
        RaceHost::Save save;
        bool shown;
    };
    RaceHost::Save clicked = Visit(3, true);
    clicked.ints["guideFirstClickChallenge"] = 1;
    // Each false row breaks exactly one of the three conditions: guide done, challenge not yet
    // clicked, button open at three levels. A condition dropped from the scene code would thus
    // fail its own row.
    const Case cases[] = {
        {"all three hold", Visit(3, true), true},
        {"the upgrade guide pending", Visit(3), false},
        {"the challenge already clicked", clicked, false},
        {"the button not open yet", Visit(2, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RaceHost race(c.save);
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        SceneObject* hand = Access::challengeHand(*scene);
        EXPECT_EQ(hand != nullptr, c.shown);
        if (hand) {
            EXPECT_EQ(hand->transform().parent(), scene->ccchallengeBtnTransform());
        }
    }
}

TEST(GameSceneHomePage, ChallengeModeKeepsTheScenesOwnButtons) {
    RaceHost race(Visit(3));
    // The mode is static and must be set before Load, since the choice to build the menu is made
    // there. Set afterwards, the scene would already have its menu.
    GameScene::sceneMode = GameScene::SceneMode::challenge;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Access::mainMenu(*scene), nullptr);
    EXPECT_TRUE(scene->UsesNewMainMenu()) << "the shipped layout resolves";
    CustomButton* own = scene->ccmotorBtn_CustomButton();
    ASSERT_NE(own, nullptr);
    // The listener gives HideHomePage something it could remove; without it the last check could
    // not tell an untouched button from an unbound one. In normal mode the same call does clear
    // the menu's buttons.
    own->onClick.Add(scene, &GameScene::OnClickMotor);
    scene->HideHomePage();
    EXPECT_TRUE(own->onClick.HasListeners()) << "a menu expected but not set up: nothing unbinds";
}

TEST(GameSceneHomePage, ALevelUpRefreshesTheParkedMotorcycleAndItsRider) {
    std::vector<std::string> sounds;
    RaceHost race(Visit(1, true));
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    auto proxy = SampleSound2D::OnKey2Audio;
    SampleSound2D::OnKey2Audio = [&](const std::string& key, std::string& clip, bool& loop, float& delay,
                                     float& volume) {
        sounds.push_back(key);
        proxy(key, clip, loop, delay, volume);
    };
    MotorcycleHost* host = Access::host(*scene);
    ASSERT_NE(host, nullptr);
    // The parked motorcycle carries no rider yet; give it one to re-equip.
    if (!host->player) host->player = Player::Create(&host->object(), "", "");
    ShopManager& shop = ShopManager::Instance();

    const auto motor = shop.selectedMotorcycle();
    motor->Upgrade("test");
    host->HP = 1;
    // The weapon comes first and the motorcycle second, and null means that part did not change.
    // The host must then hold the same attribute object that the shop entry returns after its
    // upgrade.
    scene->OnAttributeLevelUpgrade(nullptr, motor);
    EXPECT_EQ(host->attribute, motor->attribute());
    EXPECT_NE(QZUtils::FindObjectByNameInAllChildren(&host->object(), "levelup"), nullptr);
    // Comparing the whole list also fixes the number of sounds: one upgrade asks for one key, and
    // a second request or any other sound would fail here.
    EXPECT_EQ(sounds, std::vector<std::string>{"1013"});

    // Two upgrades in quick succession: the rider ends with the second request's weapon.
    const auto first = shop.selectedWeapon();
    first->Upgrade("test");
    scene->OnAttributeLevelUpgrade(first, nullptr);
    const auto second = shop.weapons().back();
    // No frame runs between the two weapon calls, so the second request arrives before the first
    // has had a frame to finish. An older request that completes late must not overwrite the newer
    // weapon.
    scene->OnAttributeLevelUpgrade(second, nullptr);
    race.Frames(3);
    // OnAttributeLevelUpgrade has run three times by now, yet the version is 2: the calls with a
    // weapon count and the one with just a motorcycle does not.
    EXPECT_EQ(Access::weaponChangeVersion(*scene), 2);
    EXPECT_EQ(host->player->weapon(), second->shopDataTemplate());
    EXPECT_EQ(Access::cards(*scene)->weapon(), second);
    // Waits well past the 2 s life of the effect. The weapon calls came after the motorcycle's, so
    // this covers effects started by them as well.
    race.Seconds(2.5);
    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(&host->object(), "levelup"), nullptr)
        << "gone after 2 s";
}
