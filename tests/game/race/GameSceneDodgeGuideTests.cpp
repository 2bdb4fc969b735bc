// The one-time road-sign guide on the shipped scene: the parked vehicle stands still as the
// "riding" one, so each test places its barriers exactly where it wants them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/ResourcePackLayer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"
#include "game/lobby/GuideSwipeHint.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/MapElementDeadlyObstacle.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;
// The constants stay next to each other because the tests rely on the difference: the first sign
// leaves a gap to ride through, while the second has none and must not start the guide.
constexpr const char* sGappedSign = "Entities/MapElement/Obstacle/deadly_sign_01";  // keeps +x
constexpr const char* sSolidSign = "Entities/MapElement/Obstacle/deadly_sign_02";
constexpr const char* sDoneKey = "guideSignDodgeDone";

// Levels count from 0, so 2 is the third. The done flag is written into the save explicitly, so a
// test doesn't depend on what an earlier one left behind.
RaceHost::Save ThirdLevel(int done = 0) {
    RaceHost::Save save = RaceHost::Save::AtLevel(2);
    save.ints[sDoneKey] = done;
    return save;
}

/// The third level's lobby with its vehicle parked and counted as riding, off to the side of
/// the road so that none of the level's own barriers comes near it.
struct Guide {
    RaceHost race{ThirdLevel()};
    GameScene* scene = nullptr;
    MotorcycleHost* host = nullptr;

    // Brings the scene to a known state and reports failure as false, so a test can stop with
    // ASSERT_TRUE before it uses the pointers. The steps build on each other: the vehicle comes
    // from the loaded scene, and the final search needs its new position and heading.
    bool Ready() {
        scene = race.Load();
        if (!scene) return false;
        host = Access::host(*scene);
        if (!host) return false;
        host->transform().setPosition({0, 0, 4000});
        host->transform().setRotation(Quat::Identity());  // heading exactly +z
        // A kinematic body is not moved by gravity or forces, so the distances set up by a test
        // stay as placed.
        if (RigidBody* body = host->mainRigidbody()) body->setIsKinematic(true);
        Access::setPlaying(*scene, true);
        // No barrier may be within reach yet; whatever a test finds later is then one it placed
        // itself.
        return scene->FindApproachingSign() == nullptr;
    }
    /// A barrier `ahead` metres in front of the vehicle, shifted so the vehicle sits `side`
    /// metres from its middle (+1.5: before the kept boards, -1.5: in the gap).
    MapElementDeadlyObstacle* Sign(float ahead, float side = 1.5f, const char* path = sGappedSign) {
        SceneObject* sign = QZUtils::Instantiate(path, nullptr);
        Place(*sign->GetComponent<MapElementDeadlyObstacle>(), ahead, side);
        return sign->GetComponent<MapElementDeadlyObstacle>();
    }
    // Works from the vehicle's current position. With the vehicle at (0, 0, 4000), 4 ahead and
    // side 1.5 put the sign at (-1.5, 0, 4004), which leaves the vehicle 1.5 m to the right of its
    // middle. Calling it again moves an existing sign, which stands in for riding or steering.
    void Place(MapElementDeadlyObstacle& sign, float ahead, float side) {
        const Vec3 at = host->transform().position();
        sign.transform().setPosition({at.x - side, 0, at.z + ahead});
    }
    // Counts lines rather than just looking for one, so a message logged twice is noticed too.
    size_t Lines(const LogCapture& log, const char* fragment) const {
        size_t n = 0;
        for (const LogCapture::Line& line : log.lines())
            n += line.text.find(fragment) != std::string::npos;
        return n;
    }
};

// A label counts only if it is active together with its parents; a hidden tip may still hold the
// text.
bool ShowsText(World& world, const std::string& text) {
    for (Text* label : world.FindObjectsOfType<Text>())
        if (label->text() == text && label->object().activeInHierarchy()) return true;
    return false;
}
}  // namespace

TEST(GameSceneDodgeGuide, StartsOnlyOnTheThirdNormalLevelOfAPlayerWhoNeverPassed) {
    LogCapture log;
    Guide g;
    ASSERT_TRUE(g.Ready());
    GameScene& scene = *g.scene;
    struct Case {
        GameScene::SceneMode mode;
        int playTimes;
        int done;
        bool starts;
    };
    // The first case meets all three conditions and starts. The others break at least one: the
    // level before or after, the done flag, or the challenge mode.
    const Case cases[] = {
        {GameScene::SceneMode::normal, 2, 0, true},     {GameScene::SceneMode::normal, 1, 0, false},
        {GameScene::SceneMode::normal, 3, 0, false},    {GameScene::SceneMode::normal, 2, 1, false},
        {GameScene::SceneMode::challenge, 2, 0, false}, {GameScene::SceneMode::challenge, 1, 1, false},
    };
    ThemeManager& themes = ThemeManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.playTimes << " " << c.done);
        // The level can only be stepped, so it is walked up or down to the wanted one; at most one
        // of the two loops runs.
        while (themes.playTimes() < c.playTimes)
            themes.CompleteGame();
        while (themes.playTimes() > c.playTimes)
            themes.JumpToPreLevel();
        Prefs::SetInt(sDoneKey, c.done);
        GameScene::sceneMode = c.mode;
        // Stops what the previous case may have started, so the check below speaks for this case
        // alone.
        Access::stopDodgeGuide(scene);
        scene.TryStartSignDodgeGuide();
        EXPECT_EQ(Access::dodgeGuideRunning(scene), c.starts);
    }
    GameScene::sceneMode = GameScene::SceneMode::normal;
    // A line is logged for refused starts as well, six for the six cases. The next check picks out
    // the last case, whose combination of values appears once in the table.
    EXPECT_EQ(g.Lines(log, "[SignDodgeGuide] jump. running="), std::size(cases));
    EXPECT_EQ(g.Lines(log, " mode=challenge playTimes=1 done=1 signs="), 1u);

    // Already running: the next jump starts no second guide.
    Access::stopDodgeGuide(scene);
    // The last case left the level at 1 and the flag at 1, so both conditions have to be restored
    // first.
    while (themes.playTimes() < 2)
        themes.CompleteGame();
    Prefs::SetInt(sDoneKey, 0);
    scene.TryStartSignDodgeGuide();
    ASSERT_TRUE(Access::dodgeGuideRunning(scene));
    // The same id afterwards shows that the first guide is still the one running and was not
    // replaced by a new one.
    const uint64_t first = Access::dodgeGuideId(scene);
    scene.TryStartSignDodgeGuide();
    EXPECT_EQ(Access::dodgeGuideId(scene), first);
    EXPECT_EQ(g.Lines(log, "host gone"), 0u);

    // Without a living vehicle it ends at once, and says so.
    g.host->HP = 0;
    g.race.Frames(1);
    EXPECT_FALSE(Access::dodgeGuideRunning(scene));
    EXPECT_EQ(g.Lines(log, "[SignDodgeGuide] host gone before reaching a sign"), 1u);
}

TEST(GameSceneDodgeGuide, FindsTheNearestGappedBarrierStrictlyWithinReach) {
    Guide g;
    ASSERT_TRUE(g.Ready());
    GameScene& scene = *g.scene;
    RigidBody* body = g.host->mainRigidbody();
    ASSERT_NE(body, nullptr);
    // This test needs a velocity to set. No frame runs in it, so the freed body still doesn't move
    // and the distances hold.
    body->setIsKinematic(false);
    body->setVelocity(Vec3::Zero());

    // At rest the reach is the 6 m floor.
    MapElementDeadlyObstacle* solid = g.Sign(2.0f, 1.5f, sSolidSign);
    MapElementDeadlyObstacle* atZero = g.Sign(0.0f);
    MapElementDeadlyObstacle* behind = g.Sign(-3.0f);
    MapElementDeadlyObstacle* atReach = g.Sign(6.0f);
    EXPECT_EQ(scene.FindApproachingSign(), nullptr) << "no gap, at 0, behind or exactly at the reach";
    MapElementDeadlyObstacle* inside = g.Sign(5.9f);
    EXPECT_EQ(scene.FindApproachingSign(), inside);
    // Same distance but on the other side: the search doesn't care whether the vehicle is in
    // danger, only how far the sign is.
    MapElementDeadlyObstacle* twin = g.Sign(5.9f, -1.5f);
    EXPECT_EQ(scene.FindApproachingSign(), inside) << "of two at one distance the first";
    (void)solid, (void)atZero, (void)behind, (void)atReach, (void)twin;

    // 20 m/s reach 18 m; without a rigid body 9 m.
    MapElementDeadlyObstacle* far = g.Sign(17.0f);
    g.Place(*inside, 30.0f, 1.5f);
    g.Place(*twin, 30.0f, 1.5f);
    g.Place(*atReach, 30.0f, 1.5f);
    body->setVelocity({0, 0, 20});
    EXPECT_EQ(scene.FindApproachingSign(), far);
    g.Place(*far, 8.5f, 1.5f);
    g.race.host.world.DestroyImmediate(body);
    EXPECT_EQ(scene.FindApproachingSign(), far);
    // Exactly 9 m fails because the limit is excluded. Were the 20 m/s of the destroyed body still
    // counted, 18 m would apply and the sign would be found.
    g.Place(*far, 9.0f, 1.5f);
    EXPECT_EQ(scene.FindApproachingSign(), nullptr);
}

TEST(GameSceneDodgeGuide, DistanceIsAlongTheLevelHeading) {
    Guide g;
    ASSERT_TRUE(g.Ready());
    MapElementDeadlyObstacle* sign = g.Sign(5.0f, 0.0f);
    // Raised 3 m so that the pitch matters. Along the vehicle's own forward direction the distance
    // would be 5 * cos 40 + 3 * sin 40, about 5.76; with the heading laid flat it stays 5.
    sign->transform().setPosition(sign->transform().position() + Vec3(0, 3, 0));
    g.host->transform().setEulerAngles({-40, 0, 0});  // pitched up: the height counts for nothing
    EXPECT_NEAR(g.scene->DistanceAhead(*sign), 5.0f, 1e-4f);
    g.host->transform().setEulerAngles({-90, 0, 0});  // pointing straight up: no heading
    // Without a horizontal part there is no direction to measure along, and the result is 0, which
    // the search doesn't count as ahead.
    EXPECT_FLOAT_EQ(g.scene->DistanceAhead(*sign), 0.0f);
}

TEST(GameSceneDodgeGuide, NotInDangerEndsUnsavedAndTheNextJumpTriesAgain) {
    LogCapture log;
    Guide g;
    ASSERT_TRUE(g.Ready());
    GameScene& scene = *g.scene;
    g.Sign(4.0f, -1.5f);  // the vehicle already rides in the gap
    scene.TryStartSignDodgeGuide();
    // Enough frames to find the sign, judge it and finish, as the vehicle doesn't have to steer.
    g.race.Frames(3);
    EXPECT_FALSE(Access::dodgeGuideRunning(scene));
    EXPECT_EQ(g.Lines(log, "[SignDodgeGuide] sign=deadly_sign_01 hostRatio="), 1u);
    EXPECT_EQ(g.Lines(log, " keptMax="), 1u);
    EXPECT_FLOAT_EQ(g.race.timeScale(), 1.0f);
    EXPECT_EQ(Access::dodgeHint(scene), nullptr);
    // The flag stays unset because the player hasn't shown the dodge yet, which is why the second
    // start succeeds.
    EXPECT_EQ(Prefs::GetInt(sDoneKey), 0);
    scene.TryStartSignDodgeGuide();
    EXPECT_TRUE(Access::dodgeGuideRunning(scene));
}

TEST(GameSceneDodgeGuide, InDangerSlowsShowsTheGapsSideAndSavesOncePassedAlive) {
    LogCapture log;
    Guide g;
    ASSERT_TRUE(g.Ready());
    GameScene& scene = *g.scene;
    MapElementDeadlyObstacle* sign = g.Sign(4.0f);  // the gap lies to the vehicle's left
    scene.TryStartSignDodgeGuide();
    g.race.Frames(2);  // chosen, then looked at
    EXPECT_EQ(g.Lines(log, " danger="), 1u);
    GuideSwipeHint* hint = Access::dodgeHint(scene);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->transform().parent(), scene.ccTopLayerTransform());
    // The hand's place on the canvas is needed, and only a RectTransform has an anchored position.
    auto* hand = dynamic_cast<RectTransform*>(&hint->transform());
    ASSERT_NE(hand, nullptr);
    EXPECT_GT(hand->anchoredPosition().x, 0.0f) << "starts right, swipes left";
    EXPECT_FLOAT_EQ(hand->anchoredPosition().y, -260.0f);
    g.race.Seconds(0.25);
    // The slow-down isn't checked at once but after a quarter of a second, which gives the scale
    // time to reach 0.15.
    EXPECT_NEAR(g.race.timeScale(), 0.15f, 1e-4f);
    EXPECT_TRUE(ShowsText(g.race.host.world, GameManager::GetText("@18004")));

    // Steered into the gap: time comes back and the hand goes; passing alive saves.
    g.Place(*sign, 4.0f, -1.5f);
    g.race.Frames(1);
    EXPECT_EQ(Access::dodgeHint(scene), nullptr);
    g.race.Seconds(0.25);
    EXPECT_FLOAT_EQ(g.race.timeScale(), 1.0f);
    EXPECT_EQ(Prefs::GetInt(sDoneKey), 0) << "not before the barrier is behind";
    // Now 1.5 m behind the vehicle, which counts as passed; one frame later the flag is saved and
    // the guide is over.
    g.Place(*sign, -1.5f, -1.5f);
    g.race.Frames(1);
    EXPECT_EQ(Prefs::GetInt(sDoneKey), 1);
    EXPECT_FALSE(Access::dodgeGuideRunning(scene));
}

TEST(GameSceneDodgeGuide, ADeathAtTheBarrierSavesNothingAndLeavesTheTimeScale) {
    Guide g;
    ASSERT_TRUE(g.Ready());
    GameScene& scene = *g.scene;
    g.Sign(4.0f);
    scene.TryStartSignDodgeGuide();
    g.race.Seconds(0.3);
    ASSERT_NE(Access::dodgeHint(scene), nullptr);
    g.host->HP = 0;
    // Set while the guide's slow-down is active. A guide that restored the scale on its way out
    // would put it back to 1 here and cut the other slow motion short.
    g.race.host.world.clock().setTimeScale(0.4f);  // the death's own slow motion
    g.race.Seconds(0.3);
    EXPECT_EQ(Access::dodgeHint(scene), nullptr);
    EXPECT_FLOAT_EQ(g.race.timeScale(), 0.4f);
    EXPECT_FALSE(Access::dodgeGuideRunning(scene));
    EXPECT_EQ(Prefs::GetInt(sDoneKey), 0);
}

TEST(GameSceneDodgeGuide, BulletTimeHoldsTheSearchAndKeepsItsTimeScale) {
    Guide g;
    ASSERT_TRUE(g.Ready());
    GameScene& scene = *g.scene;
    MapElementDeadlyObstacle* sign = g.Sign(4.0f);
    Access::setBulletTiming(scene, true);
    scene.TryStartSignDodgeGuide();
    // The sign is within reach throughout, so bullet time alone keeps the hand away.
    g.race.Frames(5);
    EXPECT_EQ(Access::dodgeHint(scene), nullptr) << "no search during bullet time";
    // The guide was waiting, not ended: it goes on searching without a new start.
    Access::setBulletTiming(scene, false);
    g.race.Seconds(0.3);
    ASSERT_NE(Access::dodgeHint(scene), nullptr);

    Access::setBulletTiming(scene, true);
    g.race.host.world.clock().setTimeScale(0.3f);
    // Steering into the gap ends the slow-down and removes the hand as usual, but the scale now
    // belongs to bullet time and must stay at 0.3.
    g.Place(*sign, 4.0f, -1.5f);
    g.race.Seconds(0.3);
    EXPECT_EQ(Access::dodgeHint(scene), nullptr);
    EXPECT_FLOAT_EQ(g.race.timeScale(), 0.3f);
}

TEST(GameSceneDodgeGuide, TheSlowDownEndsAfterFiveRealSeconds) {
    Guide g;
    ASSERT_TRUE(g.Ready());
    GameScene& scene = *g.scene;
    g.Sign(4.0f);
    scene.TryStartSignDodgeGuide();
    // Just short of the 5 s limit. The further 0.5 s reach 5.3 s, which leaves room for the scale
    // to return. On game time at 0.15 that would be only about 0.8 s, so the limit has to run on
    // real time.
    g.race.Seconds(4.8);
    EXPECT_NE(Access::dodgeHint(scene), nullptr);
    EXPECT_NEAR(g.race.timeScale(), 0.15f, 1e-4f);
    g.race.Seconds(0.5);
    EXPECT_EQ(Access::dodgeHint(scene), nullptr);
    EXPECT_FLOAT_EQ(g.race.timeScale(), 1.0f);
    EXPECT_TRUE(Access::dodgeGuideRunning(scene)) << "still waiting to see the barrier passed";
}

// Answers the hand's path with something that is not a template, as a broken pack would.
class BrokenHand final : public ResourcePackLayer {
public:
    // Answers the hand's path alone, with a plain Resource in place of the expected template, and
    // gives null for other paths.
    std::shared_ptr<Resource> Find(std::string_view path, std::type_index) override {
        return path == GuideSwipeHint::sTemplatePath ? std::make_shared<Resource>(std::string(path))
                                                     : nullptr;
    }
};

TEST(GameSceneDodgeGuide, ABrokenHandWarnsAndTheRaceKeepsItsSpeed) {
    LogCapture log;
    Guide g;
    ASSERT_TRUE(g.Ready());
    GameScene& scene = *g.scene;
    // Installed after the scene is ready, so loading is not affected and just the hand's own
    // request meets the broken entry.
    g.race.host.world.Service<Resources>().setPackLayer(std::make_unique<BrokenHand>());
    g.Sign(4.0f);
    scene.TryStartSignDodgeGuide();
    g.race.Frames(2);
    // The danger was recognised as usual; what fails is only the showing of the hand.
    EXPECT_EQ(g.Lines(log, " danger="), 1u);
    EXPECT_EQ(Access::dodgeHint(scene), nullptr);
    EXPECT_TRUE(log.Contains("[SignDodgeGuide] no swipe hint"));
    // A missing hand is worth a warning but not an error, and the player isn't left in slow motion
    // without being told why.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    g.race.Seconds(0.25);
    EXPECT_FLOAT_EQ(g.race.timeScale(), 1.0f);
    EXPECT_FALSE(ShowsText(g.race.host.world, GameManager::GetText("@18004"))) << "no tip left up for good";
}

TEST(GameSceneDodgeGuide, APauseFreezesTheGuideAndTheTimeScaleStaysWithTheFreeze) {
    Guide g;
    ASSERT_TRUE(g.Ready());
    GameScene& scene = *g.scene;

    // Paused while searching: nothing found, nothing slowed.
    scene.TryStartSignDodgeGuide();
    scene.FreezeMatch(true);
    // Placed after the freeze, so the guide could only have found it while paused.
    MapElementDeadlyObstacle* sign = g.Sign(4.0f);
    g.race.Seconds(0.5);
    EXPECT_EQ(Access::dodgeHint(scene), nullptr);
    EXPECT_FLOAT_EQ(g.race.timeScale(), 0.0f);
    scene.ResumeMatch();
    // The search carries on after the pause, and the guide then slows the race as it does without
    // one.
    g.race.Seconds(0.5);
    ASSERT_NE(Access::dodgeHint(scene), nullptr);
    EXPECT_NEAR(g.race.timeScale(), 0.15f, 1e-4f);

    // Paused while slowed, past the deadline: the guide only waits.
    scene.FreezeMatch(true);
    // Six seconds exceed the 5 s limit, which keeps running through the pause. The guide doesn't
    // act on it yet: a scale put back to 1 here would set the paused race going.
    g.race.Seconds(6.0);
    EXPECT_NE(Access::dodgeHint(scene), nullptr);
    EXPECT_FLOAT_EQ(g.race.timeScale(), 0.0f);
    scene.ResumeMatch();
    g.race.Seconds(0.5);
    EXPECT_EQ(Access::dodgeHint(scene), nullptr) << "the 5 s ran out during the pause";
    EXPECT_FLOAT_EQ(g.race.timeScale(), 1.0f);
    (void)sign;
}

TEST(GameSceneDodgeGuide, WithoutAHudTipTheSceneBannerShowsItOnRealTimeUntilHidden) {
    Guide g;
    ASSERT_TRUE(g.Ready());
    GameScene& scene = *g.scene;
    // With the level info gone, the tip has to fall back to the scene's own banner.
    Access::dropLevelInfo(scene);
    // At 0 a fade on game time would not move at all, so full alpha after 0.7 s proves that it
    // runs on real time.
    g.race.host.world.clock().setTimeScale(0.0f);
    scene.ShowSignDodgeTips();
    g.race.Seconds(0.7);
    EXPECT_EQ(scene.ccgameTips_Text()->text(), GameManager::GetText("@18004"));
    CanvasGroup* banner = scene.ccgameTipsNode_CanvasGroup();
    EXPECT_FLOAT_EQ(banner->alpha(), 1.0f);
    g.race.Seconds(8.0);
    EXPECT_FLOAT_EQ(banner->alpha(), 1.0f) << "no fade of its own";
    // The banner stays until it is told to go, so whoever shows the tip has to hide it as well.
    scene.HideSignDodgeTips();
    g.race.Seconds(0.2);
    EXPECT_FLOAT_EQ(banner->alpha(), 0.0f);
}

TEST(GameSceneDodgeGuide, OnTheShippedThirdLevelADragThroughTheGapEndsTheGuideForGood) {
    // Uses the race directly instead of Guide, since here the vehicle really rides and the level's
    // own barriers are wanted.
    RaceHost race(ThirdLevel());
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    race.ClosePopups();
    race.Frames(30);  // a declined try-out offer parks the motorcycle a few frames later
    // Kept in a variable because the drag continues from this point; the press has to stay down
    // for the ride to go on.
    Vec2 finger(RaceHost::sScreenWidth / 2.0f, RaceHost::sScreenHeight / 3.0f);
    race.Press(finger);
    race.Frames(1);
    // Ride on, holding, until the guide stops the world before the barrier after the jump.
    for (int frame = 0; frame < 60 * 40 && !Access::dodgeHint(*scene); ++frame)
        race.Frames(1);
    ASSERT_NE(Access::dodgeHint(*scene), nullptr) << "the guide never showed";
    race.Seconds(0.25);
    EXPECT_NEAR(race.timeScale(), 0.15f, 1e-4f);
    EXPECT_EQ(Prefs::GetInt(sDoneKey), 0);

    // Toward the gap on the left, as the hand shows.
    for (int step = 0; step < 12; ++step) {
        // Twelve steps of 25 add up to 300 pixels, one step a frame, so it arrives as a drag and
        // not as a jump.
        finger.x -= 25.0f;
        race.Move(finger);
        race.Frames(1);
    }
    // Ends as soon as the hand is gone, or after 360 frames at the latest, so a guide that hangs
    // fails the check below instead of blocking the run.
    for (int frame = 0; frame < 60 * 6 && Access::dodgeHint(*scene); ++frame)
        race.Frames(1);
    EXPECT_EQ(Access::dodgeHint(*scene), nullptr);
    race.Seconds(0.3);
    EXPECT_FLOAT_EQ(race.timeScale(), 1.0f);
    // The flag follows only once the barrier is behind, so the ride goes on for up to another 360
    // frames.
    for (int frame = 0; frame < 60 * 6 && Prefs::GetInt(sDoneKey) != 1; ++frame)
        race.Frames(1);
    EXPECT_EQ(Prefs::GetInt(sDoneKey), 1) << "passed alive";
    // The vehicle must have survived the barrier, not merely got to its other side.
    EXPECT_GT(Access::host(*scene)->HP, 0);
}
