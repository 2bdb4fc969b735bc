#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRunner.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace {

// "Arm" slides along x in "wave" (0 -> 1 over 1 s), stays at 0 in "idle", jumps up in "hit".
constexpr const char* sController = R"({
    "name": "test",
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Hurt", "type": "bool"},
                   {"name": "Speed", "type": "float"}, {"name": "Gear", "type": "int"}],
    "clips": [
        {"name": "idle", "loop": true, "length": 1,
         "curves": [{"bone": "Arm", "property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}]}],
         "events": [{"t": 0.25, "function": "Step"}]},
        {"name": "wave", "curves": [{"bone": "Arm", "property": "position",
             "keys": [{"t": 0, "v": [0, 0, 0], "tangent": "linear"}, {"t": 1, "v": [1, 0, 0], "tangent": "linear"}]}]},
        {"name": "hit", "length": 0.5,
         "curves": [{"bone": "Arm", "property": "position", "keys": [{"t": 0, "v": [0, 5, 0]}]},
                    {"bone": "Hand", "property": "euler", "keys": [{"t": 0, "v": [0, 90, 0]}]}]}
    ],
    "layers": [{"name": "Base Layer", "defaultState": "idle",
        "states": [{"name": "idle", "clip": "idle"}, {"name": "wave", "clip": "wave"}, {"name": "hit", "clip": "hit"},
                   {"name": "slow", "clip": "wave", "speed": 0.5}],
        "transitions": [
            {"from": "idle", "to": "wave", "conditions": [{"parameter": "Go", "mode": "if"}], "exitTime": 0.5},
            {"from": "wave", "to": "idle", "exitTime": 1, "duration": 0.2},
            {"from": "Any State", "to": "hit", "conditions": [{"parameter": "Hurt", "mode": "if"}],
             "canTransitionToSelf": false},
            {"from": "hit", "to": "idle", "conditions": [{"parameter": "Gear", "mode": "greater", "threshold": 2}]}
        ]}]
})";

struct Rig {
    SceneObject* root;
    Transform* arm;
    Transform* hand;
    Animator* animator;
};

Rig MakeRig(World& world, const char* json = sController) {
    Rig r;
    r.root = world.CreateObject("Rider");
    SceneObject* bip = world.CreateObject("Bip001", &r.root->transform());
    r.arm = &world.CreateObject("Arm", &bip->transform())->transform();
    r.hand = &world.CreateObject("Hand", r.arm)->transform();
    r.hand->setLocalPosition(Vec3(0, 0, 2));
    r.animator = r.root->AddComponent<Animator>();
    r.animator->setController(AnimatorController::FromJsonText(json));
    return r;
}

float ArmX(const Rig& r) {
    return r.arm->localPosition().x;
}

}  // namespace

TEST(Animator, PlaysDefaultStateAndAppliesPlayOnUpdateZero) {
    World world;
    Rig r = MakeRig(world);
    r.arm->setLocalPosition(Vec3(7, 7, 7));
    r.animator->Update(0.0f);
    EXPECT_EQ(r.arm->localPosition(), Vec3(0, 0, 0));
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.idle"));
    EXPECT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).fullPathHash,
              Animator::StringToHash("Base Layer.idle"));
    EXPECT_EQ(r.hand->localPosition(), Vec3(0, 0, 2));  // no clip animates the hand's position

    r.animator->Play("wave", 0, 0.25f);
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));  // not before an update
    r.animator->Update(0.0f);
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("wave"));
    EXPECT_NEAR(ArmX(r), 0.25f, 1e-5f);

    // Playing the state that already plays without a time goes on from where it is.
    r.animator->Update(0.25f);
    r.animator->Play("wave");
    r.animator->Update(0.0f);
    EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    r.animator->Play("Base Layer.wave", -1, 0.0f);
    r.animator->Update(0.0f);
    EXPECT_NEAR(ArmX(r), 0.0f, 1e-5f);

    // Speed of the state stretches the pass; the reported length says so.
    r.animator->Play("slow", 0, 0.0f);
    r.animator->Update(0.5f);
    const AnimatorStateInfo slow = r.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(slow.normalizedTime, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(slow.length, 2.0f);

    EXPECT_TRUE(r.animator->HasState(0, Animator::StringToHash("hit")));
    EXPECT_TRUE(r.animator->HasState(0, Animator::StringToHash("Base Layer.hit")));
    EXPECT_FALSE(r.animator->HasState(0, Animator::StringToHash("fly")));
    EXPECT_FALSE(r.animator->HasState(1, Animator::StringToHash("hit")));
    EXPECT_EQ(r.animator->GetLayerIndex("Base Layer"), 0);

    LogCapture log;
    r.animator->Play("fly");
    EXPECT_TRUE(log.Contains("no state"));
}

TEST(Animator, TriggerWaitsForExitTimeThenBlendsBack) {
    World world;
    Rig r = MakeRig(world);
    r.animator->Update(0.0f);
    r.animator->SetTrigger("Go");
    r.animator->Update(0.3f);  // idle at 0.3: before its exit time
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    r.animator->Update(0.3f);  // passes 0.5: switches at once (no duration)
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("wave"));
    EXPECT_FALSE(r.animator->IsInTransition(0));

    // The trigger was used up: back in idle, it does not fire again.
    r.animator->Update(0.5f);
    EXPECT_NEAR(ArmX(r), 0.5f, 1e-5f);
    r.animator->Update(0.5f);  // wave reaches its end: 0.2 s back to idle
    EXPECT_TRUE(r.animator->IsInTransition(0));
    EXPECT_TRUE(r.animator->GetNextAnimatorStateInfo(0).IsName("idle"));
    r.animator->Update(0.1f);  // halfway: wave holds 1 (not looping), idle 0
    EXPECT_NEAR(ArmX(r), 0.5f, 1e-5f);
    r.animator->Update(0.1f);
    EXPECT_FALSE(r.animator->IsInTransition(0));
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_EQ(r.animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
    r.animator->Update(2.0f);
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST(Animator, AnyStateAndConditionsOnParameters) {
    World world;
    Rig r = MakeRig(world);
    r.animator->Update(0.0f);
    r.animator->SetBool("Hurt", true);
    r.animator->Update(0.1f);
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("hit"));
    EXPECT_EQ(r.arm->localPosition(), Vec3(0, 5, 0));
    EXPECT_TRUE(r.hand->localRotation() == Quat::FromEuler(0, 90, 0));
    // Not to itself while the bool holds: time runs on from the entry.
    r.animator->Update(0.1f);
    EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f / 0.5f, 1e-5f);

    r.animator->SetBool("Hurt", false);
    r.animator->SetInteger("Gear", 2);
    r.animator->Update(0.1f);
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("hit"));
    r.animator->SetInteger("Gear", 3);
    r.animator->Update(0.1f);
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // Idle animates no hand: it keeps what hit left (no clip writes it any more).
    EXPECT_TRUE(r.hand->localRotation() == Quat::FromEuler(0, 90, 0));

    // Wrong names or kinds warn once each and change nothing.
    LogCapture log;
    r.animator->SetFloat("Hurt", 1.0f);
    r.animator->SetFloat("Hurt", 1.0f);
    r.animator->SetBool("Nope", true);
    EXPECT_FALSE(r.animator->GetBool("Hurt"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(Animator, DampedFloatEasesTowardTarget) {
    World world;
    Rig r = MakeRig(world);
    float last = 0.0f;
    for (int i = 0; i < 10; ++i) {
        r.animator->SetFloat("Speed", 1.0f, 0.1f, 1.0f / 60);
        const float v = r.animator->GetFloat("Speed");
        EXPECT_GT(v, last);
        EXPECT_LT(v, 1.0f);
        last = v;
    }
    for (int i = 0; i < 120; ++i)
        r.animator->SetFloat(Animator::StringToHash("Speed"), 1.0f, 0.1f, 1.0f / 60);
    EXPECT_NEAR(r.animator->GetFloat("Speed"), 1.0f, 1e-3f);
    r.animator->SetFloat("Speed", 0.25f);  // a plain set lands at once
    EXPECT_FLOAT_EQ(r.animator->GetFloat("Speed"), 0.25f);
}

TEST(Animator, CrossFadeBlendsAndCutInStartsFromShownPose) {
    World world;
    Rig r = MakeRig(world);
    r.animator->Play("slow", 0, 1.0f);  // the end of the wave clip, with no way out of its own
    r.animator->Update(0.0f);
    EXPECT_NEAR(ArmX(r), 1.0f, 1e-5f);

    r.animator->CrossFadeInFixedTime("idle", 0.4f);
    r.animator->Update(0.0f);
    EXPECT_TRUE(r.animator->IsInTransition(0));
    r.animator->Update(0.1f);
    EXPECT_NEAR(ArmX(r), 0.75f, 1e-5f);

    // Cut into the running fade towards wave from its start: the arm continues from 0.75.
    r.animator->CrossFadeInFixedTime("wave", 0.5f, 0, 0.0f);
    r.animator->Update(0.0f);
    EXPECT_NEAR(ArmX(r), 0.75f, 1e-5f);
    r.animator->Update(0.25f);  // half the snapshot (0.375) + half wave at 0.25 (0.125)
    EXPECT_NEAR(ArmX(r), 0.5f, 1e-5f);
    r.animator->Update(0.25f);
    EXPECT_FALSE(r.animator->IsInTransition(0));
    EXPECT_NEAR(ArmX(r), 0.5f, 1e-5f);

    // Normalised duration counts passes of the current state (wave: 1 s).
    r.animator->CrossFade("idle", 0.5f);
    r.animator->Update(0.0f);
    r.animator->Update(0.49f);
    EXPECT_TRUE(r.animator->IsInTransition(0));
    r.animator->Update(0.02f);
    EXPECT_FALSE(r.animator->IsInTransition(0));

    // A cross-fade to what already plays is ignored.
    r.animator->CrossFade("idle", 0.5f);
    r.animator->Update(0.0f);
    EXPECT_FALSE(r.animator->IsInTransition(0));
}

TEST(Animator, ClipEventsFireOncePerPass) {
    World world;
    Rig r = MakeRig(world);
    int steps = 0;
    r.animator->onAnimationEvent.Add([&](const AnimationEvent& e) { steps += e.function == "Step"; });
    r.animator->Update(0.2f);
    EXPECT_EQ(steps, 0);
    r.animator->Update(0.1f);
    EXPECT_EQ(steps, 1);
    r.animator->Update(0.9f);  // 1.2: the next one is at 1.25
    EXPECT_EQ(steps, 1);
    r.animator->Update(2.1f);  // 3.3: passes 1.25, 2.25, 3.25
    EXPECT_EQ(steps, 4);
    r.animator->Play("idle", 0, 0.25f);  // entering on the event's time fires it
    r.animator->Update(0.0f);
    EXPECT_EQ(steps, 5);
}

TEST(Animator, FrameLoopRunsAfterUpdateBeforeLateUpdateOnItsTime) {
    struct Probe : Component {
        Transform* arm = nullptr;
        float seenInLate = -1;
        void Update(float) override { arm->setLocalPosition(Vec3(9, 9, 9)); }
        void LateUpdate(float) override { seenInLate = arm->localPosition().x; }
    };
    World world;
    Rig r = MakeRig(world);
    Probe* probe = r.root->AddComponent<Probe>();
    probe->arm = r.arm;
    r.animator->Play("wave", 0, 0.0f);
    world.RunFrame(0.1);
    EXPECT_NEAR(probe->seenInLate, 0.1f, 1e-4f);

    // Scaled time stops at time scale 0; unscaled-time animators keep going.
    world.clock().setTimeScale(0.0f);
    world.RunFrame(0.1);
    EXPECT_NEAR(probe->seenInLate, 0.1f, 1e-4f);
    r.animator->setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    world.RunFrame(0.1);
    EXPECT_NEAR(probe->seenInLate, 0.2f, 1e-4f);

    // Disabled: the loop leaves it alone, a manual update still works.
    r.animator->setEnabled(false);
    world.RunFrame(0.1);
    EXPECT_NEAR(probe->seenInLate, 9.0f, 1e-4f);
    r.animator->Update(0.1f);
    EXPECT_NEAR(ArmX(r), 0.3f, 1e-4f);
    EXPECT_EQ(world.Service<AnimatorRunner>().count(), 0u);
    EXPECT_FALSE(HasPhase(r.animator->type().phases, Phase::Update));
}

TEST(Animator, SpeedScalesTimeAndDestroyedBonesAreSkipped) {
    World world;
    Rig r = MakeRig(world);
    r.animator->setSpeed(2.0f);
    r.animator->Play("wave", 0, 0.0f);
    r.animator->Update(0.25f);
    EXPECT_NEAR(ArmX(r), 0.5f, 1e-5f);
    world.DestroyImmediate(&r.arm->object());
    r.animator->Update(0.1f);  // must not touch the destroyed bone
    r.animator->setController(nullptr);
    r.animator->Update(0.1f);
    EXPECT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
}

TEST(Animator, RootMotionMovesTheObjectOnlyWhenOn) {
    // The walk carries its root 1 m forward per pass.
    constexpr const char* walk = R"({
        "clips": [{"name": "walk", "loop": true, "length": 1, "curves": [{"bone": "", "property": "position",
            "keys": [{"t": 0, "v": [0, 0, 0], "tangent": "linear"}, {"t": 1, "v": [0, 0, 1], "tangent": "linear"}]}]}],
        "layers": [{"states": [{"name": "walk", "clip": "walk"}]}]
    })";
    World world;
    SceneObject* walker = world.CreateObject("Walker");
    walker->transform().setLocalEulerAngles(Vec3(0, 90, 0));  // facing +x
    auto* animator = walker->AddComponent<Animator>();
    animator->setController(AnimatorController::FromJsonText(walk));
    animator->Update(0.5f);
    EXPECT_EQ(walker->transform().localPosition(), Vec3::Zero());  // off: game code places it

    animator->setApplyRootMotion(true);
    animator->Update(0.25f);
    animator->Update(0.5f);  // wraps the loop: 0.25 + 0.25 + 0.25
    EXPECT_NEAR(walker->transform().localPosition().x, 0.75f, 1e-4f);
    EXPECT_NEAR(walker->transform().localPosition().z, 0.0f, 1e-4f);
}
