/*
 * Drives the rocket launcher's look and the ramp rocket in a live GameTestWorld and reads the
 * outcome back from transforms, renderers and parents. Holder builds the node the tests start
 * from. The LauncherLook tests pass it through Apply, PrepareLaunch and AttachToPlayer of
 * Weapon1RocketVisual, while the RampRocket tests add a Rocket to it and step time. Every test
 * makes its own world, so nodes and riders are not shared between tests. Lookups go by object
 * name, which makes the names "weapon_07", "warhead" and "RayLight" part of what is checked.
 */
#include "game/riders/Rocket.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SwingTrail.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/riders/Player.h"
#include "game/riders/Weapon1RocketVisual.h"
#include "support/GameTestWorld.h"
#include "support/TempFolder.h"

namespace {

bool Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    return (a - b).Magnitude() <= eps;
}

/// A holder as the ramps carry it: a launcher body and a warhead, each with a renderer.
SceneObject* Holder(GameTestWorld& game, bool warhead = true) {
    // The holder stands off the origin and is turned 30 degrees, so a check that mixes up world
    // space and holder space does not pass by chance.
    SceneObject* holder = game.world.CreateObject("weaponRocket");
    holder->transform().setPosition(Vec3(1, 2, 30));
    holder->transform().setRotation(Quat::FromEuler(Vec3(0, 30, 0)));
    for (const char* name : {"rocket", "warhead"}) {
        // The name is wrapped in a std::string because comparing two char pointers would compare
        // addresses instead of text.
        if (!warhead && std::string(name) == "warhead") continue;
        SceneObject* part = game.world.CreateObject(name, &holder->transform());
        part->AddComponent<MeshFilter>()->setSharedMesh(
            game.world.Service<Graphics>().SharedPrimitive(PrimitiveType::Cube));
        part->AddComponent<MeshRenderer>();
    }
    return holder;
}

// True as soon as one renderer at or below the node is on, so EXPECT_FALSE demands that all of
// them are off. The node is dereferenced unchecked; pass one that is known to exist.
bool AnyEnabled(SceneObject* node) {
    for (Renderer* r : node->GetComponentsInChildren<Renderer>(true))
        if (r->enabled()) return true;
    return false;
}

TEST(LauncherLook, AFreshHolderGetsTheModelOnItsOriginWithTheWarheadAtTheMuzzle) {
    GameTestWorld game;
    SceneObject* holder = Holder(game);
    Weapon1RocketVisual::Apply(holder);
    SceneObject* model = QZUtils::FindObjectByName(holder, "weapon_07");
    // Has to be an ASSERT: the lines below dereference the model, so the test must stop here when
    // it was not attached.
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(AnyEnabled(QZUtils::FindObjectByName(holder, "rocket")));
    SceneObject* warhead = QZUtils::FindObjectByName(holder, "warhead");
    EXPECT_FALSE(AnyEnabled(warhead));
    EXPECT_TRUE(AnyEnabled(model));

    const Transform& m = model->transform();
    EXPECT_TRUE(Near(m.localScale(), Vec3(1.3f)));
    EXPECT_FLOAT_EQ(m.localPosition().z, -0.25f);
    // Measured in holder space, where the holder's own position and its 30 degree turn cancel out.
    // Only x and y are checked, so the base may sit anywhere along the holder's forward axis.
    const Vec3 base = holder->transform().InverseTransformPoint(
        QZUtils::FindObjectByNameInAllChildren(model, "base")->transform().position());
    EXPECT_NEAR(base.x, 0.0f, 1e-4f);
    EXPECT_NEAR(base.y, 0.0f, 1e-4f);
    // The muzzle point is given in the mesh's local space. TransformPoint carries it through the
    // model's 1.3 scale and offset into world space, where it can be compared with the warhead.
    const Transform& mesh = QZUtils::FindObjectByName(model, "sm_weapon_07")->transform();
    EXPECT_TRUE(
        Near(warhead->transform().position(), mesh.TransformPoint(Weapon1RocketVisual::sMuzzlePoint)));
    EXPECT_LT(Quat::Angle(warhead->transform().localRotation(), Quat::Identity()), 0.01f);
    // The muzzle is the model's front: it lies ahead of the holder along its forward.
    EXPECT_GT(holder->transform().InverseTransformPoint(warhead->transform().position()).z, 0.5f);

    for (Animator* animator : model->GetComponentsInChildren<Animator>(true)) {
        EXPECT_FALSE(animator->enabled());
        EXPECT_EQ(animator->controller(), nullptr);
    }
    // The loop below would pass without checking anything if the model had no trails, so their
    // presence is asserted first.
    ASSERT_FALSE(model->GetComponentsInChildren<SwingTrail>(true).empty());
    for (SwingTrail* trail : model->GetComponentsInChildren<SwingTrail>(true))
        EXPECT_FALSE(trail->emit());
}

TEST(LauncherLook, ALaterApplyReusesTheModelAndLeavesTheShownWarheadAlone) {
    GameTestWorld game;
    SceneObject* holder = Holder(game);
    Weapon1RocketVisual::Apply(holder);
    SceneObject* model = QZUtils::FindObjectByName(holder, "weapon_07");
    // Apply has just hidden the warhead; PrepareLaunch returns that same object with its renderer
    // on. The second Apply further down must not take this back.
    SceneObject* warhead = Weapon1RocketVisual::PrepareLaunch(holder);
    ASSERT_EQ(warhead, QZUtils::FindObjectByName(holder, "warhead"));
    EXPECT_TRUE(AnyEnabled(warhead));
    // The model is found again and put back in place; nothing is hidden twice.
    QZUtils::FindObjectByName(model, "sm_weapon_07")->transform().setLocalPosition(Vec3(3, 3, 3));
    // The mesh was moved to (3, 3, 3) beforehand, so finding it at zero afterwards proves that
    // this call resets it.
    Weapon1RocketVisual::Apply(holder);
    // Rocket, warhead and a single weapon_07. A model added a second time would make it four.
    EXPECT_EQ(holder->transform().childCount(), 3u);
    EXPECT_EQ(QZUtils::FindObjectByName(holder, "weapon_07"), model);
    EXPECT_TRUE(AnyEnabled(warhead));
    EXPECT_TRUE(Near(QZUtils::FindObjectByName(model, "sm_weapon_07")->transform().localPosition(), Vec3()));

    // With no warhead under the holder, or no holder at all, there is nothing to launch and the
    // result is null.
    SceneObject* bare = Holder(game, false);
    EXPECT_EQ(Weapon1RocketVisual::PrepareLaunch(bare), nullptr);
    EXPECT_EQ(Weapon1RocketVisual::PrepareLaunch(nullptr), nullptr);
}

TEST(LauncherLook, WithoutTheModelTheOldLookStaysAndABareModelHoldsTheWarheadAhead) {
    TempFolder assets;
    // The world reads its assets from this folder. Resources exists but is empty, so the launcher
    // model cannot be found.
    std::filesystem::create_directories(assets.path() / "Resources");
    GameTestWorld game(assets.path());
    SceneObject* holder = Holder(game);
    // Called without an Apply before it: the warhead is still returned, and the old rocket body
    // stays visible because no model replaces it.
    SceneObject* warhead = Weapon1RocketVisual::PrepareLaunch(holder);
    EXPECT_EQ(warhead, QZUtils::FindObjectByName(holder, "warhead"));
    EXPECT_EQ(QZUtils::FindObjectByName(holder, "weapon_07"), nullptr);
    EXPECT_TRUE(AnyEnabled(QZUtils::FindObjectByName(holder, "rocket")));

    const auto folder = assets.path() / "Resources" / "Entities" / "Dress" / "Weapon_1" / "07";
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Apply looks for it. The template holds a name and nothing else, so there is no mesh to take
    // a muzzle point from and the warhead goes to the fixed bare position.
    std::ofstream(folder / "weapon_07.template.json") << R"({"name": "launcher"})";
    // A new holder in the same world must pick up the model, although the lookup for the first
    // holder found none.
    SceneObject* second = Holder(game);
    Weapon1RocketVisual::Apply(second);
    ASSERT_NE(QZUtils::FindObjectByName(second, "weapon_07"), nullptr);
    EXPECT_TRUE(Near(QZUtils::FindObjectByName(second, "warhead")->transform().localPosition(),
                     Weapon1RocketVisual::sBareWarheadPosition));
}

TEST(LauncherLook, AttachingTurnsTheTubeOnlyForTheShoulderPoseOfACustomRider) {
    GameTestWorld game;
    struct Case {
        bool shoulder;
        bool custom;
        bool turned;
    };
    // All four combinations of the two flags; the tube turns only where both are true.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                          Case{false, false, false}}) {
        Player* rider = nullptr;
        if (c.custom) {
            rider = Player::Create(game.world.CreateObject("chassis"), "", "");
        } else {
            SceneObject* node = game.world.CreateObject("player");
            game.world.CreateObject("weaponRocket", &node->transform());
            rider = node->AddComponent<Player>();
        }
        ASSERT_EQ(rider->UsesCustomRocketPose(), c.custom);
        // The aim target and the doubled scale below are set so that the attach has something to
        // clear and reset; otherwise those checks would hold from the start.
        rider->rocketAimTarget = game.world.CreateObject("aim");
        SceneObject* holder = Holder(game);
        holder->transform().setLocalScale(Vec3(2));
        Weapon1RocketVisual::AttachToPlayer(holder, rider, c.shoulder);
        EXPECT_EQ(&holder->transform().parent()->object(), rider->rockectMountPoint());
        EXPECT_TRUE(Near(holder->transform().localPosition(), Vec3()));
        EXPECT_TRUE(Near(holder->transform().localScale(), Vec3::One()));
        const Quat expected = c.turned ? Quat::FromEuler(Vec3(0, 0, -90)) : Quat::Identity();
        EXPECT_LT(Quat::Angle(holder->transform().localRotation(), expected), 0.01f)
            << c.shoulder << c.custom;
        // Only the shoulder pose records the holder as the mounted rocket, whereas the aim target
        // is dropped in all four cases.
        EXPECT_EQ(rider->mountedRocket.Get(), c.shoulder ? holder : nullptr);
        EXPECT_FALSE(rider->rocketAimTarget);
        EXPECT_NE(QZUtils::FindObjectByName(holder, "weapon_07"), nullptr);
    }
}

TEST(RampRocket, SpinsAndBobsOnScaledTime) {
    GameTestWorld game;
    SceneObject* holder = Holder(game);
    // The expected yaws count from zero, so the 30 degrees given by Holder are removed before the
    // Rocket is added.
    holder->transform().setRotation(Quat::Identity());
    holder->AddComponent<Rocket>();
    ASSERT_NE(QZUtils::FindObjectByName(holder, "RayLight"), nullptr);
    // Half a turn and half way down at 1.5 s; a whole turn and on top at 3 s. Bullet time halves it.
    struct Step {
        // Applies to the real seconds that follow: 3.0 s at 0.5 advance the spin by as much as 1.5
        // s at 1.
        float scale;
        double seconds;
        float yaw;
        float lift;
    };
    // The steps run on from one another, so yaw is a running total: 180, then 360, then 540
    // degrees, at 120 degrees per scaled second.
    for (const Step& s :
         {Step{1.0f, 1.5, 180, 0.15f}, Step{1.0f, 1.5, 360, 0.3f}, Step{0.5f, 3.0, 540, 0.15f}}) {
        Time::setTimeScale(s.scale);
        game.Seconds(s.seconds);
        const Quat expected = Quat::FromEuler(Vec3(0, s.yaw, 0));
        // The angle between two rotations ignores whole turns, so 540 is compared as 180. The 2
        // degrees allowed are what the spin covers in 1/60 s.
        EXPECT_LT(Quat::Angle(holder->transform().localRotation(), expected), 2.0f) << s.yaw;
        // The bob is added to the height of 2 that Holder gave the node.
        EXPECT_NEAR(holder->transform().localPosition().y, 2.0f + s.lift, 0.02f) << s.yaw;
    }
}

TEST(RampRocket, FliesFromTheRampIntoTheMountAndLosesItsGlow) {
    GameTestWorld game;
    Player* rider = Player::Create(game.world.CreateObject("chassis"), "", "");
    SceneObject* holder = Holder(game);
    Rocket* rocket = holder->AddComponent<Rocket>();
    // Half a second of spin and bob gives the flight a start pose that differs from the one the
    // holder was placed in.
    game.Seconds(0.5);
    const Vec3 before = holder->transform().position();
    const Quat turned = holder->transform().rotation();
    EXPECT_EQ(rocket->AppendToPlayer(rider), rocket);
    EXPECT_EQ(rocket->warHead(), QZUtils::FindObjectByName(holder, "warhead"));
    // The rocket does not count as mounted yet at the moment the flight starts.
    EXPECT_FALSE(rider->mountedRocket);
    EXPECT_TRUE(Near(holder->transform().position(), before)) << "starts where it was";
    EXPECT_LT(Quat::Angle(holder->transform().rotation(), turned), 0.1f);
    const float way = (before - rider->rockectMountPoint()->transform().position()).Magnitude();
    game.Frames(1);
    // At a steady speed, a flight of about ten frames would cover some 10 % of the way in its
    // first frame. Staying under 5 % requires a slow start.
    EXPECT_LT((holder->transform().position() - before).Magnitude(), 0.05f * way) << "eases in";
    game.Seconds(0.15);
    EXPECT_EQ(&holder->transform().parent()->object(), rider->rockectMountPoint());
    EXPECT_TRUE(Near(holder->transform().localPosition(), Vec3()));
    EXPECT_LT(Quat::Angle(holder->transform().localRotation(), Quat::Identity()), 0.5f);
    EXPECT_EQ(QZUtils::FindObjectByName(holder, "RayLight"), nullptr);
    // A further second would show any spin or bob still running, as it would move the holder off
    // the mount's origin.
    game.Seconds(1.0);
    EXPECT_TRUE(Near(holder->transform().localPosition(), Vec3())) << "no spin or bob once mounted";
}

}  // namespace
