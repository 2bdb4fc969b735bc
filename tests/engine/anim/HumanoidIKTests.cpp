/*
 * Builds a small skeleton with one arm and a head, sets IK goals from the animator's onIK
 * callback, and checks where the bones end up after one update. The callback has to be added
 * before that update, since the goals are set inside it. The update passes zero time and the only
 * state has no clip, so the IK alone moves the bones. Each case builds its own world, so no pose
 * or callback carries over to the next.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidIK.h"
#include "engine/core/World.h"

namespace {

// Plain pointers to objects made by the world, usable only while that world lives.
struct Humanoid {
    SceneObject* root;
    Transform* upper;
    Transform* hand;
    Transform* head;
    Animator* animator;
};

Transform* Bone(World& world, const char* name, Transform* parent, Vec3 local) {
    Transform* t = &world.CreateObject(name, parent)->transform();
    t->setLocalPosition(local);
    return t;
}

// The animator is given no bones directly; they only sit below its object under their names. The
// forearm's 0.05 forward and the hand's 0.05 back cancel out, so the hand rests 0.6 straight out
// from the shoulder.
Humanoid MakeHumanoid(World& world) {
    Humanoid h;
    h.root = world.CreateObject("Rider");
    Transform* chest = Bone(world, "Bip001 Spine1", &h.root->transform(), Vec3(0, 1, 0));
    h.head = Bone(world, "Bip001 Head", chest, Vec3(0, 0.3f, 0));
    h.upper = Bone(world, "Bip001 L UpperArm", chest, Vec3(-0.2f, 0.3f, 0));
    Transform* fore =
        Bone(world, "Bip001 L Forearm", h.upper, Vec3(-0.3f, 0, 0.05f));  // elbow bent back a bit
    h.hand = Bone(world, "Bip001 L Hand", fore, Vec3(-0.3f, 0, -0.05f));
    h.animator = h.root->AddComponent<Animator>();
    h.animator->setHumanoid(true);
    h.animator->setController(
        AnimatorController::FromJsonText(R"({"layers": [{"states": [{"name": "ride"}]}]})"));
    return h;
}

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(HumanoidIK, HandReachesGoalByWeightAndStopsAtArmLength) {
    // Two bones of about 0.304 make 0.608, slightly more than the 0.6 at rest because the elbow is
    // bent.
    const float armLength = 2.0f * Vec3(0.3f, 0, 0.05f).Magnitude();
    struct Case {
        const char* why;
        Vec3 offset;
        float weight;
        bool straight;
    };
    // The near goal is about 0.469 from the shoulder, within reach. The far one lies exactly along
    // -x, which is why the straight arm's end can be written as the shoulder plus the arm length
    // on that axis.
    const Case cases[] = {
        {"full weight lands on the goal", Vec3(-0.3f, -0.3f, 0.2f), 1.0f, false},
        {"half weight lands halfway", Vec3(-0.3f, -0.3f, 0.2f), 0.5f, false},
        {"out of reach: the arm points at it, straight", Vec3(-3, 0, 0), 1.0f, true},
        {"no weight, no change", Vec3(-0.3f, -0.3f, 0.2f), 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        World world;
        Humanoid h = MakeHumanoid(world);
        const Vec3 start = h.hand->position();
        const Vec3 goal = h.upper->position() + c.offset;
        const Vec3 expected = c.straight ? h.upper->position() + Vec3(-armLength, 0, 0)
                                         : Vec3::LerpUnclamped(start, goal, c.weight);
        h.animator->onIK.Add([&](Animator& a) {
            a.SetIKPositionWeight(AvatarIKGoal::LeftHand, c.weight);
            a.SetIKPosition(AvatarIKGoal::LeftHand, goal);
        });
        const Quat handBefore = h.hand->rotation();
        h.animator->Update(0.0f);
        ExpectNear(h.hand->position(), expected, 2e-3f);
        EXPECT_TRUE(h.hand->rotation() == handBefore);  // reaching does not twist the hand
    }
}

TEST(HumanoidIK, LookAtSplitsTurnBetweenChestAndHead) {
    struct Case {
        const char* why;
        float body;
        float head;
        // Both angles are measured in world space, so the head's includes the turn it inherits
        // from the chest.
        float chestDegrees;
        float headDegrees;
    };
    // The target is 90 degrees off forward. With body 0.5 the chest turns 45 and the head adds the
    // remaining 45 to face it fully.
    const Case cases[] = {
        {"head only", 0.0f, 1.0f, 0.0f, 90.0f},
        {"half a head", 0.0f, 0.5f, 0.0f, 45.0f},
        {"chest takes half, head the rest", 0.5f, 1.0f, 45.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        World world;
        Humanoid h = MakeHumanoid(world);
        Transform* chest = h.head->parent();
        // Taken before the update from the rest pose. The head sits straight above the chest, so
        // turning the chest sideways does not move it and the angle stays 90.
        const Vec3 target = h.head->position() + Vec3(50, 0, 0);  // far to the right, at head height
        h.animator->onIK.Add([&](Animator& a) {
            a.SetLookAtWeight(1.0f, c.body, c.head);
            a.SetLookAtPosition(target);
        });
        h.animator->Update(0.0f);
        EXPECT_NEAR(Vec3::Angle(chest->rotation() * Vec3::Forward(), Vec3::Forward()), c.chestDegrees, 0.5f);
        EXPECT_NEAR(Vec3::Angle(h.head->rotation() * Vec3::Forward(), Vec3::Forward()), c.headDegrees, 0.5f);
    }
}
