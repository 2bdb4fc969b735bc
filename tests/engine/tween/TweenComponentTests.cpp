/*
 * Drives TweenAnimation and PathTween components in a World by running fixed frames and reading
 * the object's transform back. A component is added, its public fields are set, and then frames
 * run so that it plays with those values. The step is a power of two, so sums of frame times are
 * exact and positions on a path can be compared with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double sStep = 0.0625;

void Advance(World& world, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count: 0.125 s gives 2 frames, and
    // less than half a step gives none.
    for (int i = 0, n = int(seconds / sStep + 0.5); i < n; ++i)
        world.RunFrame(sStep);
}

}  // namespace

TEST(TweenAnimation, PlaysFromItsFieldsPausesWhileDisabledAndStops) {
    World world;
    SceneObject* o = world.CreateObject("body");
    auto* anim = o->AddComponent<TweenAnimation>();
    anim->kind = TweenAnimation::Kind::LocalRotate;
    anim->endValue = Vec3(0, 0, 360);
    anim->relative = true;
    anim->rotateMode = RotateMode::Beyond360;
    anim->ease = Ease::Linear;
    anim->loops = -1;
    anim->loopType = LoopType::Incremental;
    anim->duration = 1.0f;
    anim->setEndValue(anim->endValue * -2.0f);  // edited before it plays: twice as fast, reversed
    Advance(world, 0.125);
    EXPECT_TRUE(anim->IsPlaying());
    // The edited end is -720 degrees per one-second loop, so 0.125 s turns -90, which reads back
    // as 270.
    EXPECT_NEAR(o->transform().localEulerAngles().z, 360.0f - 90.0f, 0.05f);
    o->SetActive(false);
    Advance(world, 0.25);
    o->SetActive(true);
    // Running on through the 0.25 s would have turned another -180 degrees and read 90.
    EXPECT_NEAR(o->transform().localEulerAngles().z, 270.0f, 0.05f) << "held while inactive";
    anim->Stop();
    Advance(world, 0.25);
    EXPECT_NEAR(o->transform().localEulerAngles().z, 270.0f, 0.05f);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST(TweenAnimation, DestroyingTheComponentStopsItAndKillTargetOnTheObjectReachesIt) {
    World world;
    SceneObject* o = world.CreateObject("chassis");
    auto* anim = o->AddComponent<TweenAnimation>();
    anim->endValue = Vec3(0, 5, 0);
    Advance(world, 0.25);
    const Vec3 at = o->transform().localPosition();
    EXPECT_GT(at.y, 0.0f);
    world.DestroyImmediate(anim);
    Advance(world, 0.5);
    EXPECT_EQ(o->transform().localPosition(), at);

    auto* second = o->AddComponent<TweenAnimation>();
    second->endValue = Vec3(1, 0, 0);
    Advance(world, 0.125);
    // The count is 1 because the tween of the destroyed component is no longer there to be
    // matched.
    EXPECT_EQ(Tweens::KillTarget(*o), 1);
}

TEST(PathTween, FollowsTheWaypointsByLengthFromWhereItStands) {
    World world;
    SceneObject* o = world.CreateObject("plane");
    o->transform().setLocalPosition(Vec3(0, 0, 0));
    auto* path = o->AddComponent<PathTween>();
    path->waypoints = {Vec3(3, 0, 0), Vec3(3, 1, 0)};  // 3 then 1: four units in all
    path->duration = 1.0f;
    bool done = false;
    Advance(world, 0.25);
    EXPECT_EQ(o->transform().localPosition(), Vec3::Zero()) << "no auto-play by default";
    path->Play();
    TweenHandle motion = path->tween();
    motion.OnComplete([&] { done = true; });
    Advance(world, 0.5);
    EXPECT_EQ(o->transform().localPosition(), Vec3(2, 0, 0));
    Advance(world, 0.375);  // 3.5 units along
    // 0.875 s at four units per second is 3.5: the first leg uses 3 and the remaining 0.5 goes up
    // the second.
    EXPECT_EQ(o->transform().localPosition(), Vec3(3, 0.5f, 0));
    Advance(world, 0.125);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->transform().localPosition(), Vec3(3, 1, 0));
}
