/*
 * Checks the timed shot at a treasure box: when a tap counts as a hit, when the result is
 * reported, and how the box arrives and leaves. TreasureShot makes complete treasures for a rider
 * at quarter game speed, fires a warhead through BeAttacked and collects the reported results.
 * TreasureLayout builds the node tree by hand and adds the Treasure component last, to see how it
 * sets up its sight and aim point. Times are mostly checked from both sides, just before and just
 * after the expected moment.
 */
#include "game/riders/Treasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/riders/Player.h"
#include "support/GameTestWorld.h"

namespace {

// GoogleTest builds a new fixture for each test, so results and entered start empty there. Inside
// one test they add up over all the boxes made.
class TreasureShot : public ::testing::Test {
protected:
    GameTestWorld game;
    Player* rider = nullptr;
    std::vector<bool> results;
    int entered = 0;

    void SetUp() override {
        rider = Player::Create(game.world.CreateObject("chassis"), "", "");
        Time::setTimeScale(0.25f);  // bullet time: the shot itself must not slow down
    }

    Treasure* Make() {
        Treasure* treasure = Treasure::Create(rider);
        // Set before a frame has run, so the end of the drop-in cannot be missed. It counts calls,
        // which shows an arrival that is reported twice or not at all.
        treasure->onEnterCompleted = [this] { ++entered; };
        return treasure;
    }
    /// A warhead where the rider holds the rocket, pointing down the road (or back up it).
    SceneObject* Warhead(bool backwards = false) {
        SceneObject* warhead = game.world.CreateObject("warhead");
        warhead->AddComponent<MeshFilter>()->setSharedMesh(
            game.world.Service<Graphics>().SharedPrimitive(PrimitiveType::Sphere));
        warhead->AddComponent<MeshRenderer>();
        warhead->transform().setPosition(Vec3(0.5f, 1.5f, 0.0f));
        if (backwards) warhead->transform().setRotation(Quat::FromEuler(Vec3(0, 180, 0)));
        return warhead;
    }
    void Fire(Treasure* treasure, SceneObject* warhead) {
        // Each report adds an entry, so a shot that reports twice shows up as a size of 2.
        treasure->BeAttacked(warhead, [this](bool hit) { results.push_back(hit); });
    }
    /// Frames until the shot reports, at most `seconds` of real time; the real seconds it took.
    std::optional<double> Await(double seconds) {
        // Results are looked at before each frame, so a report that is already there returns 0
        // without advancing the world. Clear results before awaiting another shot. With 60 frames
        // to the second, Await(2.0) runs at most 120 frames.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (!results.empty()) return i / 60.0;
            game.Frames(1);
        }
        // Catches a report made during the very last frame, after the loop's final check.
        return results.empty() ? std::nullopt : std::optional<double>(seconds);
    }
};

TEST_F(TreasureShot, OnlyATapNearTheMiddleOfASweepHits) {
    struct Case {
        double tap;  // real seconds after the box was made
        bool hit;
    };
    // The sight crosses the middle at 1.5 s and 2.5 s. A tap 0.05 s off still hits and one 0.15 s
    // off misses; 1.0 s and 2.0 s are the ends of a sweep.
    for (const Case& c : {Case{1.5, true}, Case{1.45, true}, Case{1.55, true}, Case{2.5, true},
                          Case{1.35, false}, Case{1.65, false}, Case{1.0, false}, Case{2.0, false}}) {
        // Without this, Await would return at once with the previous case's result.
        results.clear();
        // Held as a Ref because a missed box may be gone by the time Leave is due below; the Ref
        // then tests false.
        Ref<Treasure> treasure = Make();
        game.Seconds(c.tap);
        EXPECT_EQ(treasure->hasHitTheTarget(), c.hit) << c.tap;
        Fire(treasure.Get(), Warhead());
        // Asked again after firing: the shot must not change the verdict of the tap.
        EXPECT_EQ(treasure->hasHitTheTarget(), c.hit) << c.tap;
        // At 12 units a second, a hit takes 15 / 12 = 1.25 s and a miss 21 / 12 = 1.75 s. Slowed
        // to a quarter they would need 5 s and 7 s and run out of these four.
        const auto after = Await(4.0);
        ASSERT_TRUE(after) << c.tap;
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.hit) << c.tap;
        // A hit homes in over the 15 units; a miss flies on until 6 past the box. Both at 12/s.
        EXPECT_LT(*after, c.hit ? 1.4 : 2.2) << c.tap;
        game.Seconds(3.0);
        EXPECT_EQ(results.size(), 1u) << "once";
        if (treasure) treasure->Leave();
        // Rising away takes 0.6 s of game time, which is 2.4 real seconds at quarter speed, so the
        // box is gone before the next case makes its own.
        game.Seconds(3.0);
    }
}

TEST_F(TreasureShot, AHitExplodesAtTheTapAndPaysWhenTheWarheadReachesTheBox) {
    Treasure* treasure = Make();
    // Watches the object through a Ref, since the raw treasure pointer must not be used once the
    // object is destroyed.
    Ref<SceneObject> object = &treasure->object();
    game.Seconds(0.55);
    EXPECT_EQ(entered, 0);
    game.Seconds(0.1);
    EXPECT_EQ(entered, 1) << "the drop-in ends at 0.6 s of real time";
    // Brings the total to 0.55 + 0.1 + 0.85 = 1.5 s, the middle of a sweep, so the tap is a hit.
    game.Seconds(0.85);
    Fire(treasure, Warhead());
    EXPECT_TRUE(treasure->hasHitTheTarget());
    EXPECT_NE(QZUtils::FindObjectByName(object.Get(), "Explode"), nullptr) << "at the tap";
    EXPECT_FALSE(treasure->shouldLeaveOnHangExit()) << "a hit in flight keeps the box";
    ASSERT_TRUE(Await(2.0));
    EXPECT_EQ(results, std::vector<bool>{true});
    game.Frames(1);
    EXPECT_FALSE(treasure->box());
    EXPECT_NE(QZUtils::FindObjectByName(object.Get(), "baozha"), nullptr);
    EXPECT_NE(game.world.Find("Diamonds"), nullptr) << "the gems fly to the rider";
    // The emptied treasure stays until it is told to leave; then it goes at once.
    game.Seconds(2.0);
    ASSERT_TRUE(object);
    EXPECT_FALSE(treasure->shouldLeaveOnHangExit());
    treasure->Leave();
    // A single frame is enough here, unlike the 2.4 real seconds a box takes to rise away after a
    // miss.
    game.Frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(entered, 1);
}

TEST_F(TreasureShot, AMissThatNeverPassesTheBoxEndsAfterSixRealSeconds) {
    Treasure* treasure = Make();
    Ref<SceneObject> object = &treasure->object();
    game.Seconds(1.0);
    // Fired at the end of a sweep and facing backwards: the warhead moves away from the box, so
    // only the time limit can end the shot.
    Fire(treasure, Warhead(true));
    // 354 frames without a report, then at most 12 more: the limit must fall between 5.9 and 6.1
    // real seconds.
    EXPECT_FALSE(Await(5.9));
    EXPECT_TRUE(Await(0.2));
    EXPECT_EQ(results, std::vector<bool>{false});
    // It rises away on game time: 0.6 s at a quarter speed.
    game.Seconds(2.0);
    // The rise needs 0.6 / 0.25 = 2.4 real seconds, so the box is still there after 2.0 and gone
    // after 2.6.
    EXPECT_TRUE(object);
    game.Seconds(0.6);
    EXPECT_FALSE(object);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(TreasureShot, LeaveIsIdempotentAndEndsTheDropInAndNoWarheadIsAMiss) {
    Treasure* dropping = Make();
    Ref<SceneObject> first = &dropping->object();
    // Half way through the 0.6 s drop-in.
    game.Seconds(0.3);
    dropping->Leave();
    EXPECT_FALSE(dropping->shouldLeaveOnHangExit());
    dropping->Leave();
    game.Seconds(1.0);
    EXPECT_EQ(entered, 0) << "a box that left mid-drop never reports arriving";
    game.Seconds(2.0);
    EXPECT_FALSE(first);

    Treasure* treasure = Make();
    Ref<SceneObject> second = &treasure->object();
    // At 1.5 s the tap would hit, yet with no warhead it counts as a miss. The report comes within
    // the call, as no frame runs before the check.
    game.Seconds(1.5);
    Fire(treasure, nullptr);
    EXPECT_EQ(results, std::vector<bool>{false}) << "nothing to fire";
    treasure->Leave();
    // Once the box has been told to leave, a shot is ignored and its callback is not called at
    // all.
    Fire(treasure, nullptr);
    EXPECT_EQ(results.size(), 1u);
    game.Seconds(3.0);
    EXPECT_FALSE(second);
}

/// A treasure built in place: a box with a chest off its pivot, the carrier, and a sight where given.
class TreasureLayout : public ::testing::Test {
protected:
    GameTestWorld game;
    SceneObject* root = nullptr;
    SceneObject* box = nullptr;

    void SetUp() override {
        root = game.world.CreateObject("Treasure");
        box = game.world.CreateObject("box", &root->transform());
        SceneObject* chest = game.world.CreateObject("chest", &box->transform());
        // Off the box's pivot, so an aim point at the chest's centre can be told from one left at
        // the pivot.
        chest->transform().setLocalPosition(Vec3(0.4f, 0.8f, 0.0f));
        chest->AddComponent<MeshFilter>()->setSharedMesh(
            game.world.Service<Graphics>().SharedPrimitive(PrimitiveType::Cube));
        chest->AddComponent<MeshRenderer>();
        SceneObject* carrier = game.world.CreateObject("warheadRoot", &root->transform());
        game.world.CreateObject("warheadRotate", &carrier->transform());
    }
};

TEST_F(TreasureLayout, TheSightSwingsAroundTheChestsCentreAndMovesUpToTheRoot) {
    SceneObject* sight = game.world.CreateObject("gunsight", &box->transform());
    sight->transform().setLocalScale(Vec3(2));
    // Added after the children, because the sight is expected to be moved and the aim point made
    // by the time AddComponent returns.
    Treasure* treasure = root->AddComponent<Treasure>();
    EXPECT_EQ(sight->transform().parent(), &root->transform());
    EXPECT_EQ(sight->transform().localScale(), Vec3(2)) << "its local values kept";
    ASSERT_NE(treasure->aimPoint(), nullptr);
    EXPECT_EQ(treasure->aimPoint()->transform().parent(), &box->transform());
    const Vec3 centre = treasure->aimPoint()->transform().localPosition();
    EXPECT_NEAR(centre.x, 0.4f, 1e-3f) << "the chest's centre, in the box";
    EXPECT_NEAR(centre.y, 0.8f, 1e-3f);
    // The sight follows the aim point as the box lands and spins, offset by the swing alone.
    game.Seconds(1.0);
    // Subtracting the aim point's position takes out the box's own movement and leaves just the
    // swing.
    const float end = sight->transform().position().x - treasure->aimPoint()->transform().position().x;
    EXPECT_NEAR(end, 3.5f, 0.1f) << "one sweep over";
    EXPECT_FALSE(treasure->hasHitTheTarget());
    game.Seconds(0.5);
    const float middle = sight->transform().position().x - treasure->aimPoint()->transform().position().x;
    EXPECT_LT(std::fabs(middle), 0.5f);
    EXPECT_TRUE(treasure->hasHitTheTarget());
}

TEST_F(TreasureLayout, AGivenAimPointIsUsedAndWithoutASightNothingHits) {
    // Has to exist before the component is added, so that it is used instead of a new point.
    SceneObject* given = game.world.CreateObject("TreasureAimPoint", &box->transform());
    Treasure* treasure = root->AddComponent<Treasure>();
    EXPECT_EQ(treasure->aimPoint(), given);
    EXPECT_EQ(treasure->gunSight(), nullptr);
    // Eight steps cover two seconds and include 1.5 s, where a box with a sight would be hit.
    for (int i = 0; i < 8; ++i) {
        game.Seconds(0.25);
        EXPECT_FALSE(treasure->hasHitTheTarget());
    }
}

}  // namespace
