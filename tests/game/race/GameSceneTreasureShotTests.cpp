/*
 * Plays the hang-time treasure shot in a running race: a rocket ramp brings in a box with a
 * swinging sight, and one tap decides whether it pays gems. The tests load the scene through
 * RaceHost, hold a press to start the race, then step frames and check gems, time scale, canvas
 * alphas and which objects still exist. The first test walks both outcomes by hand, while the
 * later ones share ShotRace, where Enter has to come before TapCentred. The last two remove the
 * HUD's aim or the canvas camera to exercise the fallback sight.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/UrgentTask.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "game/race/AttackCooldownTips.h"
#include "game/race/GameSceneGunsight.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/race/UrgentTaskPanel.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/riders/Rocket.h"
#include "game/riders/Treasure.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "support/GameSceneTestAccess.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

/// A rocket ramp as the map activates it.
MapElementJumpingPlatform* RocketRamp() {
    SceneObject* ramp = QZUtils::Instantiate("Entities/MapElement/Accelerator/jump_rocket_01");
    ramp->transform().setPosition(Vec3(0.0f, -50.0f, -500.0f));  // out of the vehicle's way
    auto* pad = ramp->GetComponent<MapElementJumpingPlatform>();
    pad->Enter();
    return pad;
}

// Signed x distance from the aim point to the sight, so callers take its absolute value to cover
// both sides of the swing. A sight at x 1.5 over an aim point at 1.4 gives 0.1, which counts as
// centred under the 0.2 limit used here.
float SwingOffset(const Treasure& treasure) {
    return treasure.gunSight()->transform().position().x - treasure.aimPoint()->transform().position().x;
}

/// The opening race started, with a vehicle that outlasts anything the road does to it.
struct ShotRace {
    ShotRace() : race(RaceHost::Save::AtLevel(1)) {
        scene = race.Load();
        // ASSERT_NE returns from the function and cannot be used in a constructor, so a failed
        // load is recorded with EXPECT_NE.
        EXPECT_NE(scene, nullptr);
        race.ClosePopups();
        race.Press(RaceHost::Centre());
        race.Frames(30);
        race.Release(RaceHost::Centre());
        // Picked by object name among all the matches. With no match hud stays null, so tests that
        // read it assert on it first.
        for (GameSceneLevelInfo* found : race.host.world.FindObjectsOfType<GameSceneLevelInfo>(true))
            if (found->object().name() == "InGameHud") hud = found;
        host = Access::host(*scene);
        host->HP = 100000;
        race.Seconds(0.3);  // the race start's fade-in is over
    }
    /// Into hang time over a rocket ramp, until the box has dropped in and its sight faded in.
    Treasure* Enter() {
        // The treasure is looked up with no frame in between, so entering hang time has to create
        // it at once. The result is null if it did not, and callers check for that.
        scene->OnHangTimeEnter(RocketRamp());
        Treasure* treasure = race.host.world.FindObjectOfType<Treasure>();
        race.Seconds(1.0);
        return treasure;
    }
    /// Taps once the sight is over the box.
    void TapCentred(const Treasure& treasure) {
        // The offset is read before each step, so no frame runs between a good reading and the
        // press. Offsets of 0.5, 0.3 and 0.1 step two frames and tap on the third. After 120
        // frames it taps wherever the sight is.
        for (int i = 0; i < 120 && std::fabs(SwingOffset(treasure)) >= 0.2f; ++i)
            race.Frames(1);
        race.Press(RaceHost::Centre());
        // Lets the scene update once while the press is down, before the release.
        race.Frames(1);
        race.Release(RaceHost::Centre());
    }
    float hudAlpha() const { return hud->object().GetComponent<CanvasGroup>()->alpha(); }
    // Counts direct children only; each name match adds 1 and a mismatch adds 0.
    int RootChildrenNamed(const char* name) const {
        int count = 0;
        Transform& root = QZUtils::RootCanvas()->transform();
        for (size_t i = 0; i < root.childCount(); ++i)
            count += root.GetChild(i)->object().name() == name;
        return count;
    }

    // Runs the world that the raw pointers below point into, so they are good only as long as it
    // lives.
    RaceHost race;
    GameScene* scene = nullptr;
    GameSceneLevelInfo* hud = nullptr;
    MotorcycleHost* host = nullptr;
};

// Each pass builds its own race from a level 1 save and compares gems with a count taken just
// before the tap, so the checks rest on the change and not on a total.
TEST(GameSceneTreasureShot, ACentredTapPaysTheGemsAndALateOneSendsTheBoxAway) {
    for (bool centred : {true, false}) {
        SCOPED_TRACE(centred ? "centred" : "at a sweep end");
        RaceHost race(RaceHost::Save::AtLevel(1));
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        race.ClosePopups();
        race.Press(RaceHost::Centre());
        race.Frames(30);
        race.Release(RaceHost::Centre());
        MotorcycleHost* host = Access::host(*scene);
        host->HP = 100000;
        Player* rider = host->player.Get();
        MapElementJumpingPlatform* pad = RocketRamp();
        // Held as a Ref, like the treasure and box below, because a Ref tests false once its
        // object is destroyed. The closing checks depend on that.
        Ref<Rocket> rocket = pad->rocket;
        scene->OnHangTimeEnter(pad);
        EXPECT_EQ(rocket->transform().parent(), &rider->rockectMountPoint()->transform());
        Ref<Treasure> treasure = race.host.world.FindObjectOfType<Treasure>();
        ASSERT_TRUE(treasure);
        Ref<SceneObject> box = treasure->box();
        race.Seconds(0.7);  // the box has dropped in; bullet time sets in
        ASSERT_TRUE(treasure);
        EXPECT_LT(race.host.world.clock().timeScale(), 1.0f);
        // Wait for the moment the tap means: the sight over the box, or at the end of a sweep.
        for (int i = 0; i < 120; ++i) {
            const float offset = std::fabs(SwingOffset(*treasure));
            // The two limits leave a wide gap, so neither pass taps near the border between hit
            // and miss. An offset of 3.3 ends the wait for the missed pass but keeps the centred
            // one stepping.
            if (centred ? offset < 0.2f : offset > 3.2f) break;
            race.Frames(1);
        }
        const int gems = GameManager::gem();
        const int counted = Access::gemRewards(*scene);
        race.Press(RaceHost::Centre());
        race.Frames(1);
        race.Release(RaceHost::Centre());
        // Long enough for either ending to finish: the payout and the blast, or the box rising out
        // of the scene.
        race.Seconds(3.0);
        const auto config = GameManager::config();
        const int reward = config->constant->BulletTime_GemReward;
        if (centred) {
            EXPECT_EQ(GameManager::gem(), gems + reward);
            EXPECT_EQ(Access::gemRewards(*scene), counted + reward) << "and in the level's gem total";
            EXPECT_FALSE(box) << "blown up";
        } else {
            EXPECT_EQ(GameManager::gem(), gems);
            EXPECT_FALSE(box) << "risen away and gone";
            EXPECT_EQ(race.host.world.FindObjectOfType<Treasure>(), nullptr);
        }
        // Checked before OnHangTimeExit, so normal speed has to be back without the exit's help.
        EXPECT_FLOAT_EQ(race.host.world.clock().timeScale(), 1.0f) << "bullet time ended at the tap";
        scene->OnHangTimeExit();
        race.Frames(1);
        EXPECT_FALSE(rocket) << "the launcher goes with the hang time";
        EXPECT_FALSE(rider->ikTarget);
    }
}

TEST(GameSceneTreasureShot, TheShotAimsOverTheHiddenHudAndAHitShowsItsGemsAndCountsForTheUrgentTask) {
    ShotRace r;
    ASSERT_NE(r.hud, nullptr);
    auto row = std::make_shared<UrgentTaskTemplate>();
    row->key = "treasure";
    row->icon = "urgent_treasure";
    row->description = "@6206";
    row->gemRewardCount = 20;
    row->type = UrgentTaskType::treasure;
    // One treasure completes the task, so a single hit is enough for the state check below. The
    // row's own 20 gems are not in the sum expected there, which is the shot's reward alone.
    row->value = 1;
    UrgentTaskPanel* panel = r.hud->object().GetComponent<UrgentTaskPanel>();
    ASSERT_NE(panel, nullptr) << "the opening level has an urgent task";
    panel->Init(row);
    EXPECT_EQ(r.hudAlpha(), 1.0f);

    Treasure* treasure = r.Enter();
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(r.hudAlpha(), 0.0f) << "the HUD and its health bar hide for the shot";
    RectTransform& aim = *r.hud->TreasureAimRect();
    // The aim leaves the HUD for the root canvas during the shot, so the HUD's alpha of 0 does not
    // hide it too.
    EXPECT_EQ(aim.parent(), &QZUtils::RootCanvas()->transform());
    EXPECT_TRUE(aim.object().activeInHierarchy());
    EXPECT_EQ(aim.object().GetComponent<CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(Access::gunsight(*r.scene), nullptr) << "the HUD aims itself";

    const int gems = GameManager::gem();
    r.TapCentred(*treasure);
    EXPECT_FALSE(aim.object().activeSelf()) << "the tap ends bullet time and the aim";
    EXPECT_NE(aim.parent(), &QZUtils::RootCanvas()->transform());
    // The gems arrive some time after the tap. Stopping on the first frame the count changes lets
    // the tip and sound be checked while they are still fresh.
    for (int i = 0; i < 300 && GameManager::gem() == gems; ++i)
        r.race.Frames(1);
    const int reward = GameManager::config()->constant->BulletTime_GemReward;
    ASSERT_EQ(GameManager::gem(), gems + reward);
    EXPECT_EQ(r.RootChildrenNamed("CurrencyFlyNumber"), 1) << "the gem tip";
    EXPECT_TRUE(SampleSound2D::IsEffectPlaying("1009"));
    EXPECT_EQ(panel->task()->state(), UrgentTask::State::completed);
    r.race.Seconds(0.2);
    EXPECT_EQ(r.hudAlpha(), 1.0f) << "back with the health bar's fade";
}

TEST(GameSceneTreasureShot, WithoutTheHudsAimTheFallbackSightMarksTheBoxUntilTheTap) {
    ShotRace r;
    ASSERT_NE(r.hud, nullptr);
    // Destroyed at once and before Enter, so the aim is already gone when the shot begins and the
    // scene has to use its own sight.
    r.race.host.world.DestroyImmediate(&r.hud->TreasureAimRect()->object());
    Canvas* canvas = QZUtils::RootCanvas();
    ASSERT_NE(canvas->worldCamera(), nullptr) << "the sight follows only through the interface camera";
    EXPECT_NE(Camera::Main(r.race.host.world), canvas->worldCamera()) << "the race camera stays the main one";
    Treasure* treasure = r.Enter();
    ASSERT_NE(treasure, nullptr);
    GameSceneGunsight* sight = Access::gunsight(*r.scene);
    ASSERT_NE(sight, nullptr);
    EXPECT_EQ(sight->target.Get(), treasure);
    EXPECT_EQ(sight->transform().parent(), &canvas->transform());
    EXPECT_EQ(sight->object().GetComponent<CanvasGroup>()->alpha(), 1.0f) << "faded in on real time";
    // The marker sits on the sight's unbent screen point, as the sight was when the frame began.
    const Vec3 screen =
        Camera::Main(r.race.host.world)->WorldToScreenPoint(treasure->gunSight()->transform().position());
    Vec2 expected;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        canvas->rectTransform(), Vec2(screen.x, screen.y), std::nullopt, expected));
    r.race.Frames(1);
    const Vec3 marker = canvas->rectTransform().InverseTransformPoint(
        QZUtils::FindObjectByNameInAllChildren(&sight->object(), "gunsight")->transform().position());
    EXPECT_NEAR(marker.x, expected.x, 1.0f);
    EXPECT_NEAR(marker.y, expected.y, 1.0f);

    r.TapCentred(*treasure);
    // The tap drops the target and fades the sight out but leaves the object alive, which the
    // pointer comparison after the exit confirms.
    EXPECT_FALSE(sight->target);
    EXPECT_EQ(sight->object().GetComponent<CanvasGroup>()->alpha(), 0.0f);
    r.scene->OnHangTimeExit();
    r.race.Frames(1);
    EXPECT_EQ(Access::gunsight(*r.scene), sight) << "kept for the next shot";
}

TEST(GameSceneTreasureShot, TheFallbacksStayPutWhileTheRootCanvasNamesNoCamera) {
    ShotRace r;
    // Cleared before the sight and ring are created, so neither has a canvas camera at any point
    // in the test.
    QZUtils::RootCanvas()->setWorldCamera(nullptr);
    GameSceneGunsight* sight = GameSceneGunsight::Create();
    ASSERT_NE(sight, nullptr);
    sight->Hide();  // before any show: still hidden, with nothing to follow
    EXPECT_EQ(sight->object().GetComponent<CanvasGroup>()->alpha(), 0.0f);
    EXPECT_FALSE(sight->target);

    AttackCooldownTips* ring = AttackCooldownTips::Create();
    ASSERT_NE(ring, nullptr);
    // Created directly for the rider instead of through OnHangTimeEnter, so the test shows the
    // sight and ring itself.
    Treasure* treasure = Treasure::Create(r.host->player.Get());
    r.race.Seconds(0.7);
    sight->target = treasure;
    sight->Show();
    ring->Show(1.0f, r.host);
    Transform& marker = QZUtils::FindObjectByNameInAllChildren(&sight->object(), "gunsight")->transform();
    // Both positions are taken after Show and have to be unchanged half a second later, although
    // the race keeps running.
    const Vec3 markerAt = marker.position();
    const Vec3 ringAt = ring->transform().position();
    r.race.Seconds(0.5);
    EXPECT_EQ(marker.position(), markerAt);
    EXPECT_EQ(ring->transform().position(), ringAt);
    EXPECT_EQ(sight->object().GetComponent<CanvasGroup>()->alpha(), 1.0f) << "shown all the same";
}

}  // namespace
