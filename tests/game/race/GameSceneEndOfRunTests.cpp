// How a run ends on a presented level of the shipped assets: deaths, revives, completions and
// what follows them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/LoadingScene.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/features/TrialPanel.h"
#include "game/lobby/TaskPanel.h"
#include "game/race/GameSceneChallengeContinuePanel.h"
#include "game/race/GameSceneContinuePanel.h"
#include "game/race/GameSceneGemResultPanel.h"
#include "game/race/GameSceneResultPanel.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/shop/WeaponScene.h"
#include "game/world/FollowCamera.h"
#include "game/world/GameWorldMap.h"
#include "support/GameSceneTestAccess.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

// The flag is stored as 1 or 0 under the key that the revive panel reads. With the default of
// true, the run's first revive is free; false makes even the first one cost an ad.
RaceHost::Save AtLevel(int playTimes, bool firstContinue = true) {
    RaceHost::Save save = RaceHost::Save::AtLevel(playTimes);
    save.ints[GameSceneContinuePanel::sFirstContinueKey] = firstContinue ? 1 : 0;
    return save;
}

/// The first level number of that type in the ring.
int LevelOfType(LevelType type) {
    // The probe host lives only for this call. A test's own RaceHost is built after the probe is
    // gone, so the two never overlap.
    RaceHost probe;
    // The search covers level numbers 0 to 39 and stops at the first match. A type missing from
    // that stretch gives -1, which callers must check before using the number as a level.
    for (int n = 0; n < 40; ++n)
        if (ThemeManager::Instance().LevelAt(n)->type == type) return n;
    return -1;
}

// Takes the two steps of a death in order: the vehicle dies first, then the scene is told the
// cause. The host is not checked for null, so call it only on a scene whose race has a rider.
void Die(GameScene& scene, const char* cause) {
    MotorcycleHost* bike = Access::host(scene);
    bike->Death(0.0f);
    scene.TriggerFailed(cause);
}

// Keeps the order in which the events were sent. Each entry is the name plus its "result", or its
// "method" when there is no result, so a failure followed by a free revive reads "gt_end_play
// fail", "gt_revive noads". An event without parameters keeps only the name and a trailing space.
std::vector<std::string> EndEvents(RaceHost& race) {
    std::vector<std::string> out;
    for (const auto& entry : race.host.events->events())
        if (entry.name == "gt_end_play" || entry.name == "gt_revive")
            out.push_back(entry.name + " " +
                          (entry.parameters
                               ? entry.parameters->value("result", entry.parameters->value("method", ""))
                               : ""));
    return out;
}

/// A daily task the run completed opens its popup first; the player closes it.
void CloseTaskPopups(World& world) {
    // When no task was completed the loop has nothing to close, so tests can call this every time
    // before they look for the settlement popups.
    for (TaskPanel* panel : world.FindObjectsOfType<TaskPanel>(true))
        panel->ClosePanel();
}

}  // namespace

// Follows one death along its timeline: full speed, slow motion, the offer, then a full stop.
// Frames run at 60 a second, so the frame counts below are times as well.
TEST(GameSceneEndOfRun, APlainDeathSlowsTheWorldThenStopsItBehindTheReviveOffer) {
    RaceHost race(AtLevel(1));
    GameScene* scene = race.StartRace(30);
    ASSERT_NE(scene, nullptr);
    MotorcycleHost* bike = Access::host(*scene);
    ASSERT_NE(bike, nullptr);
    // The failure count and the rank are read before the death, because the checks after it
    // compare them with what the death recorded.
    const int failures = ThemeManager::Instance().currentLevelfailedTimes();
    const int rank = bike->rank;
    Die(*scene, "obstacle");
    EXPECT_EQ(ThemeManager::Instance().currentLevelfailedTimes(), failures + 1);
    EXPECT_EQ(Access::deathType(*scene), "obstacle");
    EXPECT_EQ(Access::deathRank(*scene), rank);
    ASSERT_NE(Access::deadHost(*scene), nullptr);
    // The camera follows the rider's body: the ragdoll's pelvis.
    Transform* target = scene->ccFollowCamera_FollowCamera()->target();
    ASSERT_NE(target, nullptr);
    // A configured DeathFollowPoint takes precedence as the camera's target; the pelvis bone is
    // expected only when none is set.
    EXPECT_TRUE(Player::DeathFollowPoint ? target == &Player::DeathFollowPoint->transform()
                                         : target->object().name() == "Bip001 Pelvis");

    race.Frames(6);  // 0.1 s
    EXPECT_FLOAT_EQ(race.timeScale(), 1.0f);
    // Eight frames make about 0.133 s, just past the 0.12 s mark, while the six frames before were
    // still short of it at 0.1 s.
    race.Frames(2);
    EXPECT_FLOAT_EQ(race.timeScale(), 0.25f) << "slow motion 0.12 s of game time after the death";
    race.Seconds(0.8);
    EXPECT_EQ(race.HostedBy<GameSceneContinuePanel>("DefeatSettlementHost"), nullptr)
        << "a second of game time stretches under the slow motion";
    // About 1.73 s of real time has now passed since the death. At a constant quarter speed that
    // would be far less than a second of game time, so the speed has to come back up before the
    // offer can open.
    race.Seconds(0.8);
    CloseTaskPopups(race.host.world);
    ASSERT_NE(race.HostedBy<GameSceneContinuePanel>("DefeatSettlementHost"), nullptr);
    EXPECT_GT(race.timeScale(), 0.9f) << "the world still runs when the offer opens";
    // The offer opened at some point within the last 0.8 s, so its two seconds end no later than 2
    // s from here; the rest is margin.
    race.Seconds(2.4);
    EXPECT_FLOAT_EQ(race.timeScale(), 0.0f) << "and stops two seconds later";
}

TEST(GameSceneEndOfRun, ADeathDuringATreasureShotRunsOnRealTimeAndDropsTheBossSteps) {
    RaceHost race(AtLevel(1));
    GameScene* scene = race.StartRace(30);
    ASSERT_NE(scene, nullptr);
    int bossSteps = 0;
    // Both steps are due well within the time this test runs, so a counter still at zero at the
    // end means the death removed them and not that they were still pending.
    scene->Schedule("OnShootBoss", 0.5f, [&] { ++bossSteps; });
    scene->Schedule("OnShootBossOver", 0.6f, [&] { ++bossSteps; });
    Access::setBulletTiming(*scene, true);
    // A scale of 0.1 stands for the slowed shot. It differs from both 1 and 0.25, so the reset and
    // the later slow motion can each be told apart from it.
    race.host.world.clock().setTimeScale(0.1f);
    Die(*scene, "AI");
    EXPECT_FLOAT_EQ(race.timeScale(), 1.0f) << "the shot's cancellation resets the time at once";
    race.Seconds(0.15);
    EXPECT_FLOAT_EQ(race.timeScale(), 0.25f);
    // This brings the real time since the death to 0.95 s, just short of the second. The next 0.1
    // s crosses it, which pins the delay down from both sides even though the game clock is
    // running slowly.
    race.Seconds(0.8);
    EXPECT_EQ(race.HostedBy<GameSceneContinuePanel>("DefeatSettlementHost"), nullptr);
    race.Seconds(0.1);
    CloseTaskPopups(race.host.world);
    GameSceneContinuePanel* offer = race.HostedBy<GameSceneContinuePanel>("DefeatSettlementHost");
    ASSERT_NE(offer, nullptr) << "a second of real time after the death";
    // The cause "AI" selects this title. The expected text goes through the same lookup by key, so
    // rewording the string does not break the check.
    EXPECT_EQ(
        offer->modernView->Resolve("ResultsArea/DefeatTitleText")->object().GetComponent<Text>()->text(),
        GameManager::GetText("@25002"))
        << "killed by a rival";
    race.Seconds(1);
    EXPECT_EQ(bossSteps, 0);
}

TEST(GameSceneEndOfRun, AFreeReviveRidesOnFromTheWreckAfterTheNextTouch) {
    RaceHost race(AtLevel(1));
    GameScene* scene = race.StartRace(30);
    ASSERT_NE(scene, nullptr);
    Die(*scene, "car");
    race.Seconds(2);
    CloseTaskPopups(race.host.world);
    GameSceneContinuePanel* offer = race.HostedBy<GameSceneContinuePanel>("DefeatSettlementHost");
    ASSERT_NE(offer, nullptr);
    // The position is copied before the click because the revive clears the dead host, and there
    // would be nothing left to read it from afterwards.
    const Vec3 wreck = Access::deadHost(*scene)->transform().position();
    offer->modernView->action->onClick.Raise();
    // The host is fetched again because the revive puts a new vehicle into the race; a pointer
    // taken before the death would not be the one riding on.
    MotorcycleHost* bike = Access::host(*scene);
    ASSERT_NE(bike, nullptr);
    EXPECT_NEAR(bike->transform().position().x, wreck.x, 1e-3);
    EXPECT_NEAR(bike->transform().position().z, wreck.z, 1e-3);
    // Only x and z come from the wreck. The height goes back to the ground, wherever the body
    // ended up.
    EXPECT_NEAR(bike->transform().position().y, 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(Access::hostStartZ(*scene), wreck.z) << "distances count from the revive";
    EXPECT_EQ(Access::continueTimes(*scene), 1);
    EXPECT_TRUE(Access::gamePause(*scene));
    // The failure is reported once the revive is chosen and comes before the revive event, so the
    // order in this list matters.
    EXPECT_EQ(EndEvents(race), (std::vector<std::string>{"gt_end_play fail", "gt_revive noads"}));
    EXPECT_EQ(race.host.events->Named("gt_end_play")[0].parameters->value("continueTimes", -1), 0)
        << "the failure reports the revives before this one";
    EXPECT_FALSE(GameSceneContinuePanel::sFirstContinue());

    race.Seconds(3);  // the pending stop still comes
    EXPECT_FLOAT_EQ(race.timeScale(), 0.0f);
    EXPECT_FALSE(bike->drive) << "no motion before the touch";
    race.Press(RaceHost::Centre());
    // Sixty frames are one second, which leaves time for the touch to be handled and for the
    // vehicle to start moving.
    race.Frames(60);
    EXPECT_FALSE(Access::gamePause(*scene));
    EXPECT_FLOAT_EQ(race.timeScale(), 1.0f) << "the touch restores the time";
    EXPECT_TRUE(bike->drive);

    // The next death is one more failure event, carrying the revive.
    Die(*scene, "obstacle");
    race.Seconds(2);
    CloseTaskPopups(race.host.world);
    ASSERT_NE(race.HostedBy<GameSceneContinuePanel>("DefeatSettlementHost"), nullptr);
    // The free revive has been used up, so the same button now shows its ad icon.
    EXPECT_TRUE(race.HostedBy<GameSceneContinuePanel>("DefeatSettlementHost")
                    ->modernView->Resolve("ActionArea/AdReviveButton/AdIcon")
                    ->object()
                    .activeSelf())
        << "a later revive costs an ad";
}

// Raises the same deadly hit in three states: waiting for the touch, in the fever that follows it,
// and racing normally. Only the last may kill.
TEST(GameSceneEndOfRun, AVehicleRevivedAgainstTheObstacleWaitsForTheTouchThatStartsItsFever) {
    RaceHost race(AtLevel(1));
    GameScene* scene = race.StartRace(30);
    ASSERT_NE(scene, nullptr);
    Die(*scene, "obstacle");
    race.Seconds(2);
    CloseTaskPopups(race.host.world);
    GameSceneContinuePanel* offer = race.HostedBy<GameSceneContinuePanel>("DefeatSettlementHost");
    ASSERT_NE(offer, nullptr);
    offer->modernView->action->onClick.Raise();
    race.Frames(1);
    MotorcycleHost* bike = Access::host(*scene);
    ASSERT_NE(bike, nullptr);
    // The health is read after the revive, so it is the new vehicle's value that must survive the
    // hit.
    const int hp = bike->HP;

    // The wreck stood against the obstacle, so the new vehicle touches it where it stands.
    bike->onHitDeadlyObstacle.Raise();
    // Two seconds are enough for a delayed death to show, so the checks below cover more than the
    // moment of the hit.
    race.Seconds(2);
    EXPECT_EQ(bike->HP, hp);
    EXPECT_EQ(Access::host(*scene), bike);
    EXPECT_EQ(Access::deadHost(*scene), nullptr) << "no second death before the touch";

    race.Press(RaceHost::Centre());
    race.Frames(1);
    EXPECT_TRUE(bike->isFever) << "the touch starts the fever that carries it past";
    bike->onHitDeadlyObstacle.Raise();
    EXPECT_EQ(Access::deadHost(*scene), nullptr);
    // The fever has to be ended by hand here; while it lasts, the third hit would be ignored just
    // like the second.
    bike->StopFever();
    bike->onHitDeadlyObstacle.Raise();
    EXPECT_NE(Access::deadHost(*scene), nullptr) << "once back in the race, the obstacle kills again";
}

TEST(GameSceneEndOfRun, EachModeCountsItsOwnFailuresAndTheChallengeEndsTheRun) {
    RaceHost race(AtLevel(1));
    // The mode is static and must be set before the race starts, so that the whole run is a
    // challenge.
    GameScene::sceneMode = GameScene::SceneMode::challenge;
    GameScene* scene = race.StartRace(30);
    ASSERT_NE(scene, nullptr);
    // Both counters are read up front, since the test needs to show that one of them moves and the
    // other stays still.
    const int normal = ThemeManager::Instance().currentLevelfailedTimes();
    const int challenge = ChallengeManager::instance().currentLevelfailedTimes();
    LoadingScene::NextScene.clear();
    Die(*scene, "walker");
    EXPECT_EQ(ThemeManager::Instance().currentLevelfailedTimes(), normal);
    EXPECT_EQ(ChallengeManager::instance().currentLevelfailedTimes(), challenge + 1);
    race.Seconds(2);
    EXPECT_TRUE(race.host.events->Named("gt_challenge_end").empty()) << "the revive offer waits";
    auto offers = race.host.world.FindObjectsOfType<GameSceneChallengeContinuePanel>(true);
    ASSERT_EQ(offers.size(), 1u);
    // The way out the offer shows: the decline while continues are left, else the end button.
    const char* end = ChallengeManager::instance().remainingTimes() < 1 ? "endChallenge" : "nothanks";
    QZUtils::FindComponent<CustomButton>(&offers[0]->object(), end)->onClick.Raise();
    // The end's interstitial may show first.
    for (int i = 0; i < 15 * 60 && race.host.events->Named("gt_challenge_end").empty(); ++i)
        race.Frames(1);
    // The wait above gives up after 900 frames, 15 s at 60 a second, so an event that never comes
    // fails here instead of hanging the test.
    EXPECT_EQ(race.host.events->Named("gt_challenge_end").size(), 1u);
    EXPECT_EQ(GameScene::sceneMode, GameScene::SceneMode::normal) << "back to the lobby";
    // The mode outlives this test's host. Setting it again keeps a failed check above from leaving
    // later tests in challenge mode.
    GameScene::sceneMode = GameScene::SceneMode::normal;
}

TEST(GameSceneEndOfRun, ACompletionWhileFrozenIsIgnored) {
    RaceHost race(AtLevel(1));
    GameScene* scene = race.StartRace(30);
    ASSERT_NE(scene, nullptr);
    scene->FreezeMatch(true);
    scene->OnGameCompleted();
    // A result popup opens a second after an accepted finish. Two seconds without one therefore
    // mean the finish was dropped and not merely delayed.
    race.Seconds(2);
    EXPECT_EQ(race.host.world.Find("CoinSettlementHost"), nullptr);
}

TEST(GameSceneEndOfRun, TheLevelsTypeChoosesTheResultAndTheClaimLeadsToTheNextLevelOnce) {
    struct Case {
        LevelType type;
        const char* host;
    };
    for (const Case& c :
         {Case{LevelType::normal, "CoinSettlementHost"}, Case{LevelType::bonus, "DiamondSettlementHost"},
          Case{LevelType::boss, "DiamondSettlementHost"}}) {
        SCOPED_TRACE(c.host);
        // LevelOfType builds and drops a host of its own, so it has to run before this case's race
        // is created.
        const int level = LevelOfType(c.type);
        ASSERT_GE(level, 0);
        RaceHost race(AtLevel(level));
        GameScene* scene = race.StartRace(30);
        ASSERT_NE(scene, nullptr);
        // The name is static and still holds "GameScene" from the previous case. Left in place, it
        // would end the wait below at once and let the final check pass without a load.
        LoadingScene::NextScene.clear();
        scene->OnGameCompleted();
        EXPECT_FALSE(scene->ccMapRoot_GameWorldMap()->isPlaying());
        race.Seconds(0.9);
        EXPECT_EQ(race.host.world.Find(c.host), nullptr) << "a second of game time after the finish";
        // The popup is missing at 0.9 s and present at 1.2 s, which brackets the one-second delay.
        race.Seconds(0.3);
        CloseTaskPopups(race.host.world);
        SceneObject* popup = race.host.world.Find(c.host);
        ASSERT_NE(popup, nullptr);
        SettlementView* view = popup->GetComponentInChildren<SettlementView>(true);
        // The decline opens after at most 2 s, depending on the popup and the level, so 2.1 s is
        // enough for all three cases.
        race.Seconds(2.1);
        // The second click must not claim again. A repeated claim would show as a second
        // gt_end_play at the end of the case.
        view->skip->onClick.Raise();
        view->skip->onClick.Raise();
        EXPECT_EQ(ThemeManager::Instance().playTimes(), level) << "the counter waits for the callback";
        // The callback that raises the counter comes one second after the claim; 1.1 s takes the
        // test just past it.
        race.Seconds(1.1);
        EXPECT_EQ(Prefs::GetInt("gamePlayTimes", 0), level + 1);
        for (int i = 0; i < 120 && LoadingScene::NextScene.empty(); ++i)
            race.Frames(1);
        EXPECT_EQ(LoadingScene::NextScene, "GameScene") << "the next level loads";
        EXPECT_EQ(race.host.events->Named("gt_end_play").size(), 1u);
    }
}

TEST(GameSceneEndOfRun, ATryOutOfferAfterTheResultLeadsToTheNextLevelEveryWay) {
    enum class Answer { declined, takenIntoTheShop, takenWithNoShop };
    for (Answer answer : {Answer::declined, Answer::takenIntoTheShop, Answer::takenWithNoShop}) {
        SCOPED_TRACE(int(answer));
        RaceHost race(AtLevel(1));
        // Without the weapon shop in the build list the scene cannot be opened, so an accepted
        // offer has to find its way to the next level without it. The list is changed before the
        // race starts.
        if (answer == Answer::takenWithNoShop) {
            SceneManager& scenes = race.host.world.Service<SceneManager>();
            std::vector<std::string> list = scenes.buildList();
            std::erase(list, std::string(LobbyShopTransition::sWeaponSceneName));
            scenes.setBuildList(std::move(list));
        }
        GameScene* scene = race.StartRace(30);
        ASSERT_NE(scene, nullptr);
        const auto& weapons = ShopManager::Instance().weapons();
        ASSERT_FALSE(weapons.empty());
        // The trial item is set directly, so the offer after the result does not depend on one
        // turning up in the run.
        Access::setTrial(*scene, weapons.back());
        LoadingScene::NextScene.clear();
        scene->OnGameCompleted();
        race.Seconds(1.2);
        CloseTaskPopups(race.host.world);
        GameSceneResultPanel* result = race.HostedBy<GameSceneResultPanel>("CoinSettlementHost");
        ASSERT_NE(result, nullptr);
        result->OnClickNoThanks();
        race.Seconds(1.1);
        // One more frame after the callback lets the result popup go and the offer take its place.
        race.Frames(1);
        EXPECT_EQ(race.host.world.Find("CoinSettlementHost"), nullptr) << "the result closes for the offer";
        TrialPanel* offer = race.HostedBy<TrialPanel>("WeaponTrialPanelHost");
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->shopData(), weapons.back());
        EXPECT_EQ(offer->state(), TrialPanel::State::get);
        // The callback's flag means declined, not accepted: true sends the player straight on,
        // false takes the item.
        offer->onCallback.Raise(answer == Answer::declined);
        if (answer == Answer::takenIntoTheShop) {
            for (int i = 0; i < 120 && !race.host.world.Service<SceneManager>().IsSceneLoaded("WeaponScene");
                 ++i)
                race.Frames(1);
            ASSERT_TRUE(LobbyShopTransition::LobbyPaused()) << "the weapon shop lies over the race";
            EXPECT_EQ(WeaponScene::selected, weapons.back()) << "on the item";
            EXPECT_FALSE(scene->ccMapRoot()->activeSelf()) << "the finished race is hidden";
            // The shop stays open for ten frames, so a next level that loaded behind it would be
            // noticed.
            race.Frames(10);
            EXPECT_TRUE(LoadingScene::NextScene.empty()) << "nothing leads on while the shop is open";
            // Leaving the shop is what releases the next level in this case; the other two answers
            // reach the wait below directly.
            LobbyShopTransition::RequestExitToLobby(false);
        }
        for (int i = 0; i < 120 && LoadingScene::NextScene.empty(); ++i)
            race.Frames(1);
        EXPECT_EQ(LoadingScene::NextScene, "GameScene");
        // A false return means that no level was pending. If a leftover wait remained, this call
        // would start another load.
        EXPECT_FALSE(scene->ContinueLevelAfterShop()) << "nothing is left waiting for a shop";
        EXPECT_FALSE(Access::shopTransitionPending(*scene));
        if (answer != Answer::declined) {
            EXPECT_EQ(Access::trial(*scene), nullptr) << "the item is forgotten";
        }
    }
}

// Sets the two endings against each other in both orders. Each block has its own RaceHost, which
// is gone before the next one starts.
TEST(GameSceneEndOfRun, TheFirstEndOfARunWinsOverALaterOne) {
    {
        SCOPED_TRACE("struck down past the finish");
        RaceHost race(AtLevel(1));
        GameScene* scene = race.StartRace(30);
        ASSERT_NE(scene, nullptr);
        scene->OnGameCompleted();
        MotorcycleHost* bike = Access::host(*scene);
        // With the health at zero, an attack would normally end the run. The finish has already
        // been accepted, so the hit must not be recorded as a death.
        bike->HP = 0;
        bike->onBeAttacked.Raise(bike, nullptr, 0);
        EXPECT_EQ(Access::deathType(*scene), "");
        race.Seconds(2);
        CloseTaskPopups(race.host.world);
        EXPECT_NE(race.host.world.Find("CoinSettlementHost"), nullptr);
        EXPECT_EQ(race.host.world.Find("DefeatSettlementHost"), nullptr);
    }
    {
        SCOPED_TRACE("a finish behind the revive offer");
        RaceHost race(AtLevel(1));
        GameScene* scene = race.StartRace(30);
        ASSERT_NE(scene, nullptr);
        Die(*scene, "obstacle");
        scene->OnGameCompleted();
        // Two seconds are longer than the delay of either popup, so the missing one was rejected
        // and is not just late.
        race.Seconds(2);
        CloseTaskPopups(race.host.world);
        EXPECT_NE(race.host.world.Find("DefeatSettlementHost"), nullptr);
        EXPECT_EQ(race.host.world.Find("CoinSettlementHost"), nullptr);
    }
}
