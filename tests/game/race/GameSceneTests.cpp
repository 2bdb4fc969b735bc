// The race scene on the shipped assets: presentation, the player's vehicle, the one-finger
// control, pause and freeze, the tips banner, the back key and the static events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/LoadingScene.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/ChallengeManager.h"
#include "game/data/DifferenceManager.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/Theme.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/race/PausePanel.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/world/FollowCamera.h"
#include "game/world/GameWorldMap.h"
#include "game/world/MapElementGem.h"
#include "game/world/MapElementVehicle.h"
#include "game/world/MapElementWalker.h"
#include "game/world/StampMapRenderer.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

// Writes the shop transition's static pause flag directly, so the back key can be tested under a
// shop without opening one.
class LobbyShopTransitionTestAccess {
public:
    static void setPaused(bool paused) { LobbyShopTransition::sLobbyPaused = paused; }
};

namespace {
using Access = GameSceneTestAccess;

}  // namespace

TEST(GameScenePresentation, ParksThePlayersVehicleAtTheStartOfTheBuiltLevel) {
    // Declared before the race, so errors logged during start-up count as well.
    LogCapture log;
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(Access::presented(*scene));
    EXPECT_FALSE(Access::playing(*scene));
    // The loading screen waits on this flag, so the scene has to clear it once the level stands.
    EXPECT_FALSE(LoadingScene::HoldForPresentation);
    MotorcycleHost* host = Access::host(*scene);
    ASSERT_NE(host, nullptr);
    EXPECT_NEAR(host->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(host->transform().position().z, 0.0f, 0.05f);
    EXPECT_FALSE(host->drive) << "parked until the first touch";
    EXPECT_EQ(scene->ccFollowCamera_FollowCamera()->target(), &host->transform());
    EXPECT_EQ(host->mcf_horizontal_sensitivity, GameManager::sensitivityValue());
    // The active "@" texts read the text table; the optional store button follows its switch.
    EXPECT_EQ(QZUtils::FindComponent<Text>(scene->ccHomePage(), "@15001")->text(),
              GameManager::GetText("@15001"));
    // The button must exist in the scene even where its switch hides it. Its state is compared
    // with the switch, not with a fixed value.
    ASSERT_NE(scene->ccoppoEnter(), nullptr);
    EXPECT_EQ(scene->ccoppoEnter()->activeSelf(), DifferenceManager::showOppoMoregame());
    EXPECT_TRUE(scene->ccHomePage()->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The finger goes down and stays down, so the two seconds are one uninterrupted drive with no
// release that would turn it into idling.
TEST(GameSceneTouch, APressDrivesTheParkedVehicleOffDownTheRoad) {
    LogCapture log;
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    // Past the boost's own gate, as every press after the start-up is: the race start's kick runs.
    race.Seconds(0.5);
    MotorcycleHost* host = Access::host(*scene);
    ASSERT_NE(host, nullptr);
    race.Press(RaceHost::Centre());
    race.Seconds(2.0);
    ASSERT_TRUE(Access::playing(*scene));
    EXPECT_GT(host->transform().position().z, 10.0f);
    EXPECT_NEAR(host->transform().position().y, 0.0f, 0.1f) << "on the road, not through it";
    // Wheels, pickups and strikes find what they meet by named layers.
    EXPECT_FALSE(log.Contains("no layer is named"));
}

TEST(GameScenePresentation, EachLevelKindPresentsAndStampThemesPassTheirMarksOn) {
    struct Case {
        const char* why;
        LevelType type;
        bool stamps;
        // -1 means not found yet. The search stops at the first hit, and a case still at -1 fails
        // its assertion below.
        int playTimes = -1;  // the first level of the ring that fits, found below
    };
    Case cases[] = {
        {"normal level", LevelType::normal, false},
        {"bonus level", LevelType::bonus, false},
        {"boss level", LevelType::boss, false},
        {"normal level of a stamp theme", LevelType::normal, true},
    };
    {
        // A short-lived host loads the level tables for the search and is gone before the cases
        // build theirs.
        RaceHost probe;
        const ThemeManager& themes = ThemeManager::Instance();
        for (Case& c : cases)
            for (int n = 0; n < 40 && c.playTimes < 0; ++n)
                if (themes.LevelAt(n)->type == c.type &&
                    themes.ThemeAt(n)->themeTemplate()->enableStamp == c.stamps)
                    c.playTimes = n;
    }
    for (const Case& c : cases) {
        ASSERT_GE(c.playTimes, 0) << c.why;
        SCOPED_TRACE(c.why);
        LogCapture log;
        RaceHost race(RaceHost::Save::AtLevel(c.playTimes));
        // Confirms that the save led to the level that was searched for, so a change in the level
        // order cannot make a case test the wrong kind.
        ASSERT_EQ(ThemeManager::Instance().currentLevel()->type, c.type);
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(Access::presented(*scene));
        EXPECT_NE(Access::host(*scene), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        StampMapRenderer* stamps = Access::stamps(*scene);
        // The renderer must be present on stamp themes and absent on the others, both in the
        // scene's own reference and as a component on its object.
        EXPECT_EQ(stamps != nullptr, c.stamps);
        EXPECT_EQ(scene->object().GetComponent<StampMapRenderer>() != nullptr, c.stamps);
        if (!stamps) continue;
        const int before = stamps->stampCount();
        // Raised on the static event without a rider; one step must add exactly one mark.
        Motorcycle::onStepGround.Raise(Vec3(1, 0, 2), Vec3(1.5f, 0, 3), 6, "Stamp/hoof_01");
        EXPECT_EQ(stamps->stampCount(), before + 1);
    }
}

TEST(GameScenePresentation, ABrokenLevelReleasesTheHoldAndNeverStartsARace) {
    LogCapture log;
    RaceHost race;
    // The level row is changed after the host has loaded the tables and before Load builds the map
    // from it.
    ThemeManager::Instance().currentLevel()->resPath = "Maps/NoSuchLevel";
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    // A failed build must let go of the hold too, or the loading screen would wait for a
    // presentation that does not come.
    EXPECT_FALSE(LoadingScene::HoldForPresentation);
    EXPECT_FALSE(Access::presented(*scene));
    EXPECT_TRUE(log.Contains("[GameWorldMap]")) << "the build error reaches the log";
    race.Press(RaceHost::Centre());
    race.Frames(2);
    race.Release(RaceHost::Centre());
    race.Frames(2);
    EXPECT_FALSE(Access::playing(*scene));
    // The touch is remembered as a request, but without a presented level it does not become a
    // race, and no start is tracked.
    EXPECT_TRUE(Access::playRequested(*scene));
    EXPECT_TRUE(race.host.events->Named("gt_start_play").empty());
}

TEST(GameScenePresentation, MarksOneRivalForRevengeOnlyInNormalModeWithRivals) {
    struct Case {
        const char* why;
        GameScene::SceneMode mode;
        bool clearRivals;
        bool marked;
    };
    const Case cases[] = {
        {"normal mode with rivals", GameScene::SceneMode::normal, false, true},
        {"challenge mode", GameScene::SceneMode::challenge, false, false},
        {"no rivals", GameScene::SceneMode::normal, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RaceHost race;
        // Flag, mode and rival list must all be in place before Load, since the mark is given
        // while the level is presented.
        GameManager::setNeedRevenge(true);
        GameScene::sceneMode = c.mode;
        // Empties the list of the loaded level itself, so the scene spawns no rivals.
        if (c.clearRivals) ThemeManager::Instance().currentLevel()->aiList.clear();
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(Access::presented(*scene));
        Motorcycle* marked = Access::revenged(*scene);
        EXPECT_EQ(marked != nullptr, c.marked);
        if (marked) {
            // The mark must be on a rival and not on the player, who is a Motorcycle too.
            EXPECT_NE(dynamic_cast<MotorcycleAI*>(marked), nullptr);
        }
    }
}

TEST(GameSceneHost, ATryOutWeaponIsLentAtItsTopLevelAndTheHeightIsAlwaysZero) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    ShopManager& shop = ShopManager::Instance();
    ASSERT_GE(shop.weapons().size(), 2u);
    const auto selected = shop.selectedWeapon();
    std::shared_ptr<ShopDataWeapon> trial;
    // Any weapon but the selected one will do; the loop ends with the last such weapon.
    for (const auto& weapon : shop.weapons())
        if (weapon != selected) trial = weapon;
    ASSERT_TRUE(trial);
    // Kept to show later that the loan leaves the stored selection untouched.
    const std::string savedKey = Prefs::GetString(ShopManager::sSelectedWeaponKey);

    // The vehicle of the load is removed first, so the scene does not end up with two.
    race.host.world.DestroyImmediate(&Access::host(*scene)->object());
    // The trial must be set before CreateHost, which chooses the weapon while it builds the rider.
    Access::setTrial(*scene, trial);
    // A height of 3.5 is asked for on purpose: x and z are kept, y becomes 0, and the start z is
    // noted as 40.
    MotorcycleHost* host = scene->CreateHost(Vec3(2.0f, 3.5f, 40.0f));
    ASSERT_NE(host, nullptr);
    Access::setHost(*scene, host);
    EXPECT_EQ(host->transform().position(), Vec3(2.0f, 0.0f, 40.0f));
    EXPECT_FLOAT_EQ(Access::hostStartZ(*scene), 40.0f);
    EXPECT_EQ(scene->HostWeaponTemplate(), trial->shopDataTemplate());
    EXPECT_EQ(scene->HostWeaponLevel(), trial->maxLevel());
    EXPECT_EQ(shop.selectedWeapon(), selected) << "the saved selection stays";
    EXPECT_EQ(Prefs::GetString(ShopManager::sSelectedWeaponKey), savedKey);
    const Player* rider = host->player.Get();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->weapon(), trial->shopDataTemplate()) << "the rider rides with the lent weapon";
    const auto& levels = trial->shopDataTemplate()->attributeList;
    // Levels count from 1 and rows from 0. With a top level of 5 and five rows, the index is
    // clamp(4, 0, 4) = 4; the clamp also keeps a top level of 0 or one past the rows inside the
    // list.
    EXPECT_EQ(rider->weaponAttribute(),
              levels[size_t(std::clamp(trial->maxLevel() - 1, 0, int(levels.size()) - 1))]);

    // The scene hears every race event of the vehicle.
    EXPECT_TRUE(host->onStrikeAI.HasListeners());
    EXPECT_TRUE(host->onHitObstacle.HasListeners());
    EXPECT_TRUE(host->onHitDeadlyObstacle.HasListeners());
    EXPECT_TRUE(host->onGetRocket.HasListeners());
    EXPECT_TRUE(rider->onGunAttackOver.HasListeners());

    // The opening sure hit happens only while somebody listens, so the scene lets go after it.
    ASSERT_TRUE(host->onTriggerAttack.HasListeners());
    // Raising the event once must remove the scene's handler from it, so a second sure hit cannot
    // follow.
    host->onTriggerAttack.Raise();
    EXPECT_FALSE(host->onTriggerAttack.HasListeners());
}

TEST(GameSceneHost, AWeaponWithMissingFilesLeavesTheRiderBareHandedAndTheRaceOn) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    // A copy of the row is altered, so the shared weapon table keeps its real path.
    auto broken =
        std::make_shared<WeaponTemplate>(*ShopManager::Instance().selectedWeapon()->shopDataTemplate());
    broken->prefabPath = "Entities/Dress/Weapon_1/none/weapon_none";
    race.host.world.DestroyImmediate(&Access::host(*scene)->object());
    Access::setTrial(*scene, std::make_shared<ShopDataWeapon>(broken, 0));

    // Started after the load, so the checks below cover what CreateHost logs and nothing earlier.
    LogCapture log;
    MotorcycleHost* host = scene->CreateHost(Vec3::Zero());
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->player.Get(), nullptr);
    // The race goes on with a rider who has no weapon, so code that reads the rider's weapon has
    // to expect null.
    EXPECT_EQ(host->player->weapon(), nullptr);
    EXPECT_TRUE(log.Contains("[GameScene]")) << "a clear warning";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(GameSceneHost, AHorseBacksTheCameraOffAlongItsOwnAxesAndOthersResetIt) {
    for (const char* key : {"1001", "1005"}) {
        SCOPED_TRACE(key);
        RaceHost::Save save;
        save.strings[ShopManager::sSelectedMotorcycleKey] = key;
        // The save lists the vehicle as well as selecting it; the check on the row's key below
        // shows that the selection was taken.
        save.ints[std::string("motor") + key] = 1;
        RaceHost race(save);
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        MotorcycleHost* host = Access::host(*scene);
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->motorcycleRow());
        ASSERT_EQ(host->motorcycleRow()->key, key);
        Transform* camera = scene->ccMainCameraTransform();
        const bool horse = host->motorcycleRow()->type == VehicleType::horse;
        EXPECT_EQ(horse, std::string(key) == "1005");

        // From the authored pose again, as a revive would place it.
        camera->setLocalPosition(Access::initCamera(*scene));
        const Vec3 authored = camera->position();
        // For the horse the camera moves 1 unit back and 0.35 up along its own tilted axes, not
        // those of the world. For the other vehicle the authored pose is expected unchanged.
        const Vec3 expected = horse ? authored - camera->forward() * 1.0f + camera->up() * 0.35f : authored;
        race.host.world.DestroyImmediate(&host->object());
        // A pose that is wrong for both vehicles, so a CreateHost that left the camera alone would
        // fail.
        camera->setLocalPosition(Vec3(5, 5, 5));
        ASSERT_NE(scene->CreateHost(Vec3::Zero()), nullptr);
        EXPECT_LT((camera->position() - expected).Magnitude(), 1e-4f);
    }
}

TEST(GameSceneHost, EveryKindOfMotorcycleLeavesTheStartLineAfterAPress) {
    // Whatever the race-start ability, or none at all, the parked rear wheel has road to drive on.
    struct Case {
        const char* key;
        const char* kind;
    };
    // The four keys cover two vehicles with a race-start ability and two without, one of these a
    // kart.
    for (const Case& c : {Case{"1001", "motor, acc"}, Case{"1002", "motor, fever"},
                          Case{"1004", "motor, none"}, Case{"1008", "kart, none"}}) {
        SCOPED_TRACE(c.kind);
        RaceHost::Save save;
        save.strings[ShopManager::sSelectedMotorcycleKey] = c.key;
        save.ints[std::string("motor") + c.key] = 1;
        RaceHost race(save);
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        MotorcycleHost* host = Access::host(*scene);
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(host->motorcycleRow()->key, c.key);
        // A player's press comes well after the scene shows, past the start kick's own gate.
        race.Seconds(1.0);
        // Measured after the wait, so a small settling at the start line does not count as riding.
        const float startZ = host->transform().position().z;
        race.Press(RaceHost::Centre());
        race.Seconds(3.0);
        // Asked for again after the ride, since the pointer from before is of no use if the scene
        // has replaced its vehicle meanwhile.
        host = Access::host(*scene);
        ASSERT_NE(host, nullptr);
        EXPECT_GT(host->transform().position().z - startZ, 10.0f) << "rides off";
    }
}

// The lookup has three rules: a node that is not there gives null, a cached node that was
// destroyed is searched for anew, and a redirected one keeps its replacement.
TEST(GameSceneNodes, OptionalNodesGiveNoneDestroyedOnesAreFoundAgainAndRedirectsStay) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->ccshieldBtn(), nullptr);
    EXPECT_EQ(scene->ccfacebookBtn(), nullptr);

    SceneObject* pause = scene->ccpause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(scene->ccpause(), pause) << "cached";
    // Read before the node is destroyed, because the replacement has to hang under the same
    // parent.
    Transform* parent = pause->transform().parent();
    race.host.world.DestroyImmediate(pause);
    // The replacement carries the same name, which is all the lookup has to find it by once the
    // cached object is gone.
    SceneObject* again = race.host.world.CreateObject("pause");
    again->UseTransform<RectTransform>().SetParent(parent, false);
    again->AddComponent<CustomButton>();
    EXPECT_EQ(scene->ccpause(), again);
    EXPECT_EQ(scene->ccpause_CustomButton(), again->GetComponent<CustomButton>());

    SceneObject* menuButton = race.host.world.CreateObject("MenuSettings");
    menuButton->UseTransform<RectTransform>().SetParent(parent, false);
    Access::redirectSetting(*scene, menuButton);
    // Two frames pass to show that the scene's own updates do not put the former settings node
    // back.
    race.Frames(2);
    EXPECT_EQ(scene->ccsetting(), menuButton);
}

TEST(GameSceneTouch, DragsMoveTheTargetBySixteenUnitsPerScreenWidth) {
    struct Case {
        const char* why;
        // Offsets count from the press and not from the move before: -60 followed by -135 steers
        // by -135 in total, not by -195.
        std::vector<float> moves;  // pointer x offsets from the press, one per frame
        float steered;             // pixels the target should have moved for
    };
    const Case cases[] = {
        {"a quarter of the screen to the right", {270.0f}, 270.0f},
        {"left in two steps", {-60.0f, -135.0f}, -135.0f},
        {"inside the drag threshold, then past it", {5.0f, 35.0f}, 35.0f},
        {"press and release without a drag", {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RaceHost race;
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        MotorcycleHost* host = Access::host(*scene);
        ASSERT_NE(host, nullptr);
        // Read right after the scene's handler, before the vehicle's step clamps the target.
        float afterDrag = NAN;
        // Added after the scene's own handler, so it runs second and sees the target the scene has
        // just set. If no drag is reported, the value stays NAN.
        scene->ccFullScreenEvent_UiPointerEvents()->onDrag.Add(
            [&](const PointerEventData&) { afterDrag = host->targetX; });

        const Vec2 press = RaceHost::Centre();
        race.Press(press);
        race.Frames(1);
        ASSERT_TRUE(Access::playing(*scene));
        EXPECT_TRUE(host->drive);
        EXPECT_FALSE(host->idlingDrive);
        const float anchor = host->targetX;
        // The press takes the vehicle's present x as its target, so touching the screen does not
        // pull it sideways.
        EXPECT_FLOAT_EQ(anchor, host->transform().position().x);
        for (float dx : c.moves) {
            race.Move(press + Vec2(dx, 0.0f));
            race.Frames(1);
        }
        if (c.moves.empty()) {
            EXPECT_TRUE(std::isnan(afterDrag));
        } else {
            // A quarter of the screen gives 16 / 4 = 4 units. The same factor turns -135 pixels
            // into -2 units, and in the threshold case all 35 pixels count, not just those past
            // the threshold.
            EXPECT_NEAR(afterDrag - anchor, c.steered * 16.0f / RaceHost::sScreenWidth, 1e-4f);
        }
        // The finger is lifted where the last move left it, so the release adds no movement of its
        // own.
        race.Release(press + Vec2(c.moves.empty() ? 0.0f : c.moves.back(), 0.0f));
        race.Frames(1);
        EXPECT_TRUE(host->drive) << "rolls on";
        // After the release the vehicle is still driven, but in the idling state; the next press
        // clears it.
        EXPECT_TRUE(host->idlingDrive);
        if (c.moves.empty()) {
            EXPECT_FLOAT_EQ(host->targetX, anchor) << "no lane change";
        }
    }
}

TEST(GameSceneAds, EachPresentedLevelOpensAnAdRoundAndTheRaceForbidsTheBanner) {
    RaceHost race;
    race.host.ads->SetInitialized(true);
    // The bridge starts once the ads are initialised, enabled and given a frame; the preloads
    // counted below show that it did.
    ZelvadDisplayAds::EnableAfterStartup();
    race.Frames(1);
    const size_t preloads = race.host.display->CallsOf("preloadNative").size();
    ASSERT_GT(preloads, 0u) << "the bridge started";
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    // A round preloads the same number each time, so the count after one presented level is
    // exactly double.
    EXPECT_EQ(race.host.display->CallsOf("preloadNative").size(), preloads * 2) << "a new ad round";

    ZelvadDisplayAds::SetBannerAllowed(true, &scene->object());  // as the lobby does
    race.Frames(2);
    ASSERT_EQ(race.host.display->CallsOf("showBanner").size(), 1u);
    race.Press(RaceHost::Centre());
    race.Frames(2);
    ASSERT_TRUE(Access::playing(*scene));
    // Starting the race withdraws the permission the lobby gave, which hides the banner once.
    EXPECT_EQ(race.host.display->CallsOf("hideBanner").size(), 1u) << "the race forbids it";
    race.Frames(30);
    // Half a minute of frames is not needed: after 30 more frames without a new call, nothing has
    // asked for the banner again.
    EXPECT_EQ(race.host.display->CallsOf("showBanner").size(), 1u);
}

// Two full touches are made in each mode. The second must neither start the race again nor track
// another start.
TEST(GameSceneTouch, TheFirstTouchStartsTheRaceOnceAndTracksIt) {
    for (GameScene::SceneMode mode : {GameScene::SceneMode::normal, GameScene::SceneMode::challenge}) {
        SCOPED_TRACE(int(mode));
        RaceHost race;
        GameScene::sceneMode = mode;
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        for (int touch = 0; touch < 2; ++touch) {
            race.Press(RaceHost::Centre());
            race.Frames(2);
            race.Release(RaceHost::Centre());
            race.Frames(2);
        }
        EXPECT_TRUE(Access::playing(*scene));
        // The start of the race hides the lobby and sets the map running in the same step as the
        // scene.
        EXPECT_FALSE(scene->ccHomePage()->activeSelf());
        EXPECT_TRUE(scene->ccMapRoot_GameWorldMap()->isPlaying());
        const auto started = race.host.events->Named("gt_start_play");
        const auto challengeStarted = race.host.events->Named("gt_challenge_start");
        if (mode == GameScene::SceneMode::challenge) {
            EXPECT_TRUE(started.empty());
            ASSERT_EQ(challengeStarted.size(), 1u);
            // The event counts challenge levels from 1, while the index starts at 0.
            EXPECT_EQ((*challengeStarted[0].parameters)["challenge_lev"],
                      ChallengeManager::instance().levelIndex() + 1);
            // A challenge start has its own event, and the fields below belong to the normal one.
            continue;
        }
        EXPECT_TRUE(challengeStarted.empty());
        ASSERT_EQ(started.size(), 1u) << "once per load";
        const EventParameters& fields = *started[0].parameters;
        const MotorcycleHost* host = Access::host(*scene);
        EXPECT_EQ(fields["play_type"], "normal");
        EXPECT_EQ(fields["equ1_id"], ShopManager::Instance().selectedWeapon()->key());
        EXPECT_EQ(fields["equ2_id"], host->motorcycleRow()->key);
        EXPECT_EQ(fields["playermotorlevel"], 1);
        EXPECT_EQ(fields["playerweaponlevel"], 1);
    }
}

TEST(GameScenePause, FreezesUntilTheTouchAfterThePopupCloses) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    // Counts inactive panels as well, so a popup that is hidden and not removed still shows.
    auto popups = [&] { return race.host.world.FindObjectsOfType<PausePanel>(true).size(); };

    // The race has not started, so the press must do nothing at all.
    scene->OnClickPause();
    EXPECT_EQ(popups(), 0u) << "no pause before the race";

    race.Press(RaceHost::Centre());
    race.Seconds(1.0);
    race.Release(RaceHost::Centre());
    race.Frames(1);
    scene->OnClickPause();
    EXPECT_TRUE(Access::frozen(*scene));
    EXPECT_EQ(race.timeScale(), 0.0f);
    EXPECT_EQ(popups(), 1u);
    scene->OnClickPause();
    EXPECT_EQ(popups(), 1u) << "ignored while frozen";

    MotorcycleHost* host = Access::host(*scene);
    const float z = host->transform().position().z;
    // The host keeps running its frames for half a second, so a vehicle that stood still did so
    // because of the time scale.
    race.Seconds(0.5);
    EXPECT_FLOAT_EQ(host->transform().position().z, z) << "nothing moves at time scale 0";

    PausePanel* panel = race.host.world.FindObjectsOfType<PausePanel>(true).front();
    QZUtils::FindComponent<CustomButton>(&panel->object(), "ContinueButton")->onClick.Raise();
    race.Frames(1);
    EXPECT_EQ(popups(), 0u);
    // Two states outlast the popup, the freeze and the pause flag. The next touch clears both, so
    // the player has a finger on the screen when the race resumes.
    EXPECT_TRUE(Access::frozen(*scene)) << "closing alone does not resume";
    EXPECT_TRUE(Access::gamePause(*scene));

    race.Press(RaceHost::Centre());
    race.Frames(1);
    EXPECT_FALSE(Access::frozen(*scene));
    EXPECT_FALSE(Access::gamePause(*scene));
    EXPECT_TRUE(host->drive);
    EXPECT_FALSE(host->idlingDrive);
    // One frame after the touch the scale is still on its way up, which the ramp check below
    // relies on.
    EXPECT_LT(race.timeScale(), 1.0f) << "eased back, not at once";
    // Freezing with the state it already has leaves the ramp alone.
    scene->FreezeMatch(false);
    // The tween still runs, so the repeated call neither ended the ramp nor set the scale
    // outright.
    EXPECT_TRUE(Tweens::IsTweening(GameManager::sTimeScaleTweenId));
    race.Seconds(0.4);
    EXPECT_FLOAT_EQ(race.timeScale(), 1.0f);
    // The whole-flow ride checks that the vehicle moves on again.
}

// Leaving from the pause menu counts as an end of the run, so it must be tracked before the scene
// is loaded again.
TEST(GameScenePause, GoingBackTracksTheUnfinishedRunAndReloads) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    race.Press(RaceHost::Centre());
    // The race has to be under way, as the pause button is ignored before the start.
    race.Frames(30);
    scene->OnClickPause();
    PausePanel* panel = race.host.world.FindObjectsOfType<PausePanel>(true).front();
    QZUtils::FindComponent<CustomButton>(&panel->object(), "MainMenuButton")->onClick.Raise();
    const auto ended = race.host.events->Named("gt_end_play");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ((*ended[0].parameters)["result"], "incomplete");
    // The test looks at the start of the scene change, not at its end: loading has begun and the
    // same scene is next.
    EXPECT_TRUE(LoadingScene::Loading);
    EXPECT_EQ(LoadingScene::NextScene, "GameScene");
}

TEST(GameSceneTips, TheFirstLevelKeepsItsTipAndLaterLevelsFadeItAfterFiveSeconds) {
    // Runs each banner with the opening level and with a later one, four races in all, since both
    // banners must follow the same timing.
    for (bool hudBanner : {true, false})
        for (int playTimes : {0, 4}) {
            SCOPED_TRACE(std::string(hudBanner ? "HUD banner, " : "scene banner, ") +
                         std::to_string(playTimes));
            RaceHost race(RaceHost::Save::AtLevel(playTimes));
            // Without a tip on the level there would be no text to compare, and the fade would
            // prove nothing.
            ASSERT_FALSE(ThemeManager::Instance().currentLevel()->tips.empty());
            GameScene* scene = race.Load();
            ASSERT_NE(scene, nullptr);
            auto huds = race.host.world.FindObjectsOfType<GameSceneLevelInfo>(true);
            ASSERT_EQ(huds.size(), 1u);
            SceneObject* hint = QZUtils::FindObjectByNameInAllChildren(&huds[0]->object(), "AttackHint");
            ASSERT_NE(hint, nullptr);
            if (!hudBanner) {
                // A HUD without a banner leaves the tip to the scene's own.
                race.host.world.DestroyImmediate(hint);
                // The scene's banner is switched on by hand, so its alpha can be followed like
                // that of the HUD.
                scene->ccgameTipsNode()->SetActive(true);
            }
            Text* text =
                hudBanner ? QZUtils::FindComponent<Text>(hint, "AttackHintText") : scene->ccgameTips_Text();
            CanvasGroup* group =
                hudBanner ? hint->GetComponent<CanvasGroup>() : scene->ccgameTipsNode_CanvasGroup();
            race.ClosePopups();
            race.Press(RaceHost::Centre());
            race.Frames(1);
            EXPECT_EQ(text->text(), GameManager::GetText(ThemeManager::Instance().currentLevel()->tips));
            race.Seconds(1.0);
            EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
            // Six seconds after the tip appeared, the five seconds and the fade are over on the
            // later level, while the opening level still shows its tip in full.
            race.Seconds(5.0);
            EXPECT_FLOAT_EQ(group->alpha(), playTimes == 0 ? 1.0f : 0.0f);
            // An explicit hide works on the opening level too, and does no harm where the tip has
            // already faded.
            scene->HideLevelTips();
            race.Seconds(0.5);
            EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        }
}

TEST(GameSceneBackKey, QuitsOnlyWhenNoSceneChangeRunsAndNoShopLiesOver) {
    struct Case {
        const char* why;
        bool loading;
        bool shopOver;
        int quits;
    };
    const Case cases[] = {
        {"lobby", false, false, 1},
        {"scene change under way", true, false, 0},
        {"a shop over the lobby", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RaceHost race;
        ASSERT_NE(race.Load(), nullptr);
        // Both static flags are set after the load, so they affect the back key and not the
        // loading of the scene.
        LoadingScene::Loading = c.loading;
        LobbyShopTransitionTestAccess::setPaused(c.shopOver);
        race.Back();
        race.Frames(2);
        EXPECT_EQ(race.host.device->quitCount(), c.quits);
        // The flag is static and would outlive this host, so it is cleared before the next case
        // loads its scene.
        LoadingScene::Loading = false;
    }
}

// Two calls in a row stand for a double tap. The second must not begin another scene change.
TEST(GameSceneBackKey, TheNextLevelReloadStartsOncePerLoad) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    SceneManager& scenes = race.host.world.Service<SceneManager>();
    int loadingScenes = 0;
    bool wasLoaded = false;
    scene->GotoPreparedNextLevel();
    scene->GotoPreparedNextLevel();
    for (int frame = 0; frame < 180; ++frame) {
        race.Frames(1);
        const bool loaded = scenes.IsSceneLoaded("LoadingScene");
        // Counts the moments at which the loading scene appears, not the frames it stays: it must
        // be loaded now and not have been in the frame before. Loaded over frames 5 to 40, it
        // counts once.
        if (loaded && !wasLoaded) ++loadingScenes;
        wasLoaded = loaded;
    }
    EXPECT_EQ(loadingScenes, 1);
    // The reload must have ended in a new scene object that is presented, so the 180 frames have
    // to cover the whole change.
    EXPECT_NE(race.scene(), scene);
    EXPECT_TRUE(Access::presented(*race.scene()));
}

TEST(GameSceneEvents, StaticEventsLoseTheSceneWhenItGoes) {
    RaceHost race(RaceHost::Save::AtLevel(4));  // a stamp theme, so the ground marks are bound too
    // Loading twice means the first scene has already been replaced once. A handler it left behind
    // would still be found after the second one goes.
    for (int load = 0; load < 2; ++load)
        ASSERT_NE(race.Load(), nullptr);
    EXPECT_TRUE(MapElementGem::onHostGetted.HasListeners());
    EXPECT_TRUE(MapElementVehicle::onBeStriked.HasListeners());
    EXPECT_TRUE(Motorcycle::onStepGround.HasListeners());
    // The race is started first, so handlers that may be added with the start are covered as well.
    race.Press(RaceHost::Centre());
    race.Frames(2);
    ASSERT_NE(race.host.world.Service<SceneManager>().LoadScene("Empty"), nullptr);
    // The frame lets the destruction of the race scene finish before the events are checked.
    race.Frames(1);
    // These events are static and outlive the scene, so a handler left on one of them would be
    // called on a destroyed scene at the next raise.
    EXPECT_FALSE(MapElementGem::onHostGetted.HasListeners());
    EXPECT_FALSE(MapElementVehicle::onBeStriked.HasListeners());
    EXPECT_FALSE(MapElementWalker::onBeStriked.HasListeners());
    EXPECT_FALSE(Motorcycle::onStepGround.HasListeners());
    EXPECT_FALSE(GameManager::onSensitivityChanged.HasListeners());
    EXPECT_FALSE(GameManager::onRealNameVerifiedStateChanged.HasListeners());
}
