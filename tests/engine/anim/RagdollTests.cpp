#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// The pelvis swings up and down; the ragdoll must stop that the moment it takes over.
constexpr const char* sWalk = R"({
    "clips": [{"name": "walk", "loop": true, "curves": [{"bone": "Bip001 Pelvis", "property": "position",
        "keys": [{"t": 0, "v": [0, 1, 0]}, {"t": 0.5, "v": [0, 1.2, 0]}, {"t": 1, "v": [0, 1, 0]}]}]}],
    "layers": [{"states": [{"name": "walk", "clip": "walk"}]}]
})";

}  // namespace

TEST(Ragdoll, TakesOverFromAnimatorKeepingPoseThenFalls) {
    World world;
    SceneObject* carrier = world.CreateObject("Bike");
    SceneObject* walker = world.CreateObject("Walker", &carrier->transform());
    auto* animator = walker->AddComponent<Animator>();
    SceneObject* bip = world.CreateObject("Bip001", &walker->transform());
    SceneObject* pelvis = world.CreateObject("Bip001 Pelvis", &bip->transform());
    pelvis->AddComponent<SphereCollider>();
    auto* body = pelvis->AddComponent<RigidBody>();
    body->setIsKinematic(true);
    auto* ragdoll = bip->AddComponent<Ragdoll>();
    animator->setController(AnimatorController::FromJsonText(sWalk));

    for (int i = 0; i < 15; ++i)  // a quarter into the walk: the pelvis is on its way up
        world.RunFrame(1.0 / 60);
    const Vec3 posed = pelvis->transform().position();
    EXPECT_GT(posed.y, 1.05f);

    ragdoll->Activate(Vec3(4, 0, 0), true);
    EXPECT_TRUE(ragdoll->isActive());
    EXPECT_EQ(bip->transform().parent(), nullptr);
    EXPECT_EQ(pelvis->transform().position(), posed);  // detached where it stood
    EXPECT_FALSE(body->isKinematic());

    world.RunFrame(1.0 / 60);
    world.RunFrame(1.0 / 60);
    const Vec3 flying = pelvis->transform().position();
    EXPECT_GT(flying.x, posed.x);  // carried by the hand-over velocity, not pulled back by the clip
    for (int i = 0; i < 30; ++i)
        world.RunFrame(1.0 / 60);
    EXPECT_LT(pelvis->transform().position().y, flying.y);  // gravity has it now
    EXPECT_TRUE(animator->isActiveAndEnabled());            // the animator runs on, posing nothing

    ragdoll->Deactivate();
    EXPECT_TRUE(body->isKinematic());
    world.RunFrame(1.0 / 60);
    EXPECT_GE(pelvis->transform().localPosition().y, 1.0f);  // the walk poses the pelvis again
}
