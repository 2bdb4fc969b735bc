/*
 * Checks raycasts, shape casts, overlaps and single-collider queries against scenes whose answers
 * can be worked out by hand. Many tests share QueryRow, where a ray along +z meets boxes on
 * different layers, so changing the mask, trigger policy or distance changes which box answers.
 * Others compare a cast with a reference: the same cast against one collider at a time, or
 * Bullet's own sweep. Several change the scene between queries without stepping the world, so the
 * query itself has to pick the change up.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/MeshCollider.h"

namespace {

/// A row of boxes along +z: a wall on layer 0, a trigger on layer 1, a box on
/// ignore-raycast (2) and a far wall on layer 3.
struct QueryRow : PhysicsTestScene {
    // The base class is built first, so world exists when these initialisers call Box. Each box is
    // 1 thick, which puts the near faces at z 4.5, 9.5, 14.5 and 19.5; the distances expected
    // below come from these.
    SceneObject* wall = Box("Wall", Vec3(0, 0, 5), Vec3(2, 2, 1), 0);
    SceneObject* trigger = Box("Trigger", Vec3(0, 0, 10), Vec3(2, 2, 1), 1);
    SceneObject* hidden = Box("Hidden", Vec3(0, 0, 15), Vec3(2, 2, 1), 2);
    SceneObject* far = Box("Far", Vec3(0, 0, 20), Vec3(2, 2, 1), 3);
    // Runs after the members are initialised, so trigger already points to its box.
    QueryRow() { trigger->GetComponent<Collider>()->setIsTrigger(true); }
};

}  // namespace

TEST(Queries, RaycastHonoursMaskTriggerPolicyAndDistance) {
    QueryRow s;
    struct Case {
        const char* why;
        Vec3 origin;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
    };
    // Layer n is bit n of a mask, so clearing bit 0 removes the wall's layer and keeps the rest of
    // the default.
    const uint32_t no0 = Physics::sDefaultRaycastLayers & ~1u;
    // The origins pick the target. From z 6 the wall lies behind the ray and Trigger is next; from
    // z 11 Hidden is next. "too short" stops at 4, just before the wall's face at 4.5.
    const Case cases[] = {
        {"nearest first", Vec3(), Physics::sDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 100,
         "Wall"},
        {"too short", Vec3(), Physics::sDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 4, nullptr},
        {"triggers by default", Vec3(0, 0, 6), Physics::sDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, 100, "Trigger"},
        {"triggers ignored", Vec3(0, 0, 6), Physics::sDefaultRaycastLayers, QueryTriggerInteraction::Ignore,
         100, "Far"},
        {"mask skips layer 0", Vec3(), no0, QueryTriggerInteraction::Ignore, 100, "Far"},
        {"all layers see ignore-raycast", Vec3(0, 0, 11), Physics::sAllLayers,
         QueryTriggerInteraction::Ignore, 100, "Hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must still be in world units. Were it
        // not normalised, the limit of 4 in "too short" would reach z 8 and hit the wall.
        const bool got = Physics::Raycast(c.origin, Vec3(0, 0, 2), hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->object().name(), c.expected);
        // The hit lies on the near face, half a thickness before the centre: for Wall 5 - 0.5 =
        // 4.5.
        EXPECT_NEAR(hit.point.z, hit.collider->object().transform().position().z - 0.5f, 1e-3f);
        EXPECT_NEAR(hit.distance, hit.point.z - c.origin.z, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
    // This sets what UseGlobal means. The same start at z 6 gave Trigger in the cases above; with
    // triggers off the ray goes on to Far.
    Physics::setQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 6), Vec3::Forward(), hit));
    EXPECT_EQ(hit.collider->object().name(), "Far");
}

TEST(Queries, RaycastAllIsSortedAndBounded) {
    QueryRow s;
    std::array<RaycastHit, 8> hits;
    // The all-layers mask lets Hidden in as well, which makes four hits.
    EXPECT_EQ(Physics::RaycastAll(Vec3(), Vec3::Forward(), hits, 100, Physics::sAllLayers), 4);
    EXPECT_EQ(hits[0].collider->object().name(), "Wall");
    EXPECT_EQ(hits[3].collider->object().name(), "Far");
    std::array<RaycastHit, 2> two;
    // When the buffer is too small the nearest hits must be the ones kept: Wall and Trigger out of
    // four, not just the first two found.
    EXPECT_EQ(Physics::RaycastAll(Vec3(), Vec3::Forward(), two, 100, Physics::sAllLayers), 2);
    EXPECT_EQ(two[1].collider->object().name(), "Trigger");
}

TEST(Queries, CastsSkipWhatTheyStartInsideAndFindTheNext) {
    QueryRow s;
    RaycastHit hit;
    // Starting inside the wall: the wall is skipped, the trigger is next (or the far wall when ignored).
    ASSERT_TRUE(Physics::BoxCast(Vec3(0, 0, 5), Vec3(0.5f, 0.5f, 0.5f), Vec3::Forward(), hit,
                                 Quat::Identity(), 100, Physics::sDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->object().name(), "Far");
    // Distance is how far the shape travels, not centre to centre. The box's front starts at 5.5
    // and Far's face is at 19.5, so 14.
    EXPECT_NEAR(hit.distance, 14.0f, 0.05f);
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 0, 5), 0.5f, Vec3::Forward(), hit));
    EXPECT_EQ(hit.collider->object().name(), "Trigger");
    // The sphere's front starts at 5.5 as well, and the trigger's face at 9.5 is 4 away. Triggers
    // count here because the policy is left at its default.
    EXPECT_NEAR(hit.distance, 4.0f, 0.05f);
    // An oriented box turned 45 degrees reaches further out and hits a wall a plain one misses.
    s.Box("Side", Vec3(1.75f, 0, 30), Vec3(1, 1, 1));
    // Side begins at x 1.25. The plain box reaches only x 1, but turned by 45 degrees its corner
    // reaches about 1.41 at y 0, the height of Side's centre.
    const Quat turned = Quat::AngleAxis(45, Vec3::Forward());
    EXPECT_FALSE(
        Physics::BoxCast(Vec3(0, 0, 25), Vec3(1, 1, 0.2f), Vec3::Forward(), hit, Quat::Identity(), 10));
    EXPECT_TRUE(Physics::BoxCast(Vec3(0, 0, 25), Vec3(1, 1, 0.2f), Vec3::Forward(), hit, turned, 10));
}

// One body holding several colliders is one Bullet object: a cast must still weigh each collider,
// skipping the one it starts inside or the filter refuses and finding the body's next one.
TEST(Queries, CastsWeighEachColliderOfACompoundBody) {
    PhysicsTestScene s;
    SceneObject* car = s.world.CreateObject("Car");
    car->transform().setPosition(Vec3(0, 0, 0));
    auto* body = car->AddComponent<RigidBody>();
    body->setIsKinematic(true);
    car->AddComponent<BoxCollider>()->setSize(Vec3(2, 2, 2));  // the cast starts inside this one
    // The parts get no RigidBody of their own, so their colliders join the car's body, while each
    // keeps its own layer and name for the filter and the result.
    const auto part = [&](const char* name, float z, int layer) {
        SceneObject* o = s.world.CreateObject(name, &car->transform());
        o->transform().setLocalPosition(Vec3(0, 0, z));
        o->setLayer(layer);
        o->AddComponent<BoxCollider>()->setSize(Vec3(2, 2, 1));
        return o;
    };
    part("Hidden", 5, 2);  // ignore-raycast: refused by the default mask
    part("Front", 8, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast(Vec3(), Vec3(0.5f, 0.5f, 0.5f), Vec3::Forward(), hit));
    EXPECT_EQ(hit.collider->object().name(), "Front");
    // Front's near face is at 7.5 and the cast box's front starts at 0.5, so it travels 7.
    EXPECT_NEAR(hit.distance, 7.0f, 0.05f);
    ASSERT_TRUE(Physics::BoxCast(Vec3(), Vec3(0.5f, 0.5f, 0.5f), Vec3::Forward(), hit, Quat::Identity(), 100,
                                 Physics::sAllLayers));
    EXPECT_EQ(hit.collider->object().name(), "Hidden");
    // Without layer 0 nothing is left: the car's own box and Front are on layer 0, and Hidden is
    // still refused.
    EXPECT_FALSE(Physics::BoxCast(Vec3(), Vec3(0.5f, 0.5f, 0.5f), Vec3::Forward(), hit, Quat::Identity(), 100,
                                  Physics::sDefaultRaycastLayers & ~1u));
    // This starts outside the body, so here the car's box is refused by its layer and not because
    // the ray begins inside it.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, -5), Vec3::Forward(), hit, 100,
                                 Physics::sDefaultRaycastLayers & ~1u) == false);
    std::array<Collider*, 4> found{};
    // The sphere sits within Hidden, clear of the car's box, which ends at z 1, and of Front,
    // which begins at 7.5. The count therefore shows the filter's verdict on that one part.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 5), 0.4f, found, Physics::sDefaultRaycastLayers), 0);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 5), 0.4f, found, Physics::sAllLayers), 1);
}

// A sweep passes over what it cannot reach before the nearest hit found so far; whatever order
// the colliders come in, the hit must be the one a cast against each collider alone puts nearest.
TEST(Queries, CastsFindTheNearestOfAScatteredCrowd) {
    PhysicsTestScene s;
    std::vector<SceneObject*> crowd;
    // A fixed seed with its own generator keeps the crowd independent of the clock and of the
    // standard library's random numbers.
    uint32_t seed = 12345;
    const auto next = [&seed](float lo, float hi) {
        // Unsigned arithmetic wraps by definition, and the wrap is part of the generator. The low
        // 8 bits are then dropped; the other 24 fit a float exactly and, divided by 2^24, give a
        // fraction from 0 up to just under 1.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = s.Box("Crowd", Vec3(next(-6, 6), next(-1, 1), next(3, 40)),
                               Vec3(next(0.2f, 2), next(0.2f, 2), next(0.2f, 2)));
        o->transform().setRotation(Quat::FromEuler(Vec3(0, next(0, 90), next(0, 30))));
        // The names must be unique, because the final check compares names.
        o->setName("Crowd" + std::to_string(i));
        crowd.push_back(o);
    }
    // One body the simulation itself has just moved across the way.
    RigidBody* moving = s.DynamicBox("Moving", Vec3(-8, 0, 20), Vec3(1, 1, 1));
    moving->setUseGravity(false);
    // 25 units a second is 0.5 per step, so 15 steps carry it 7.5, from x -8 to about -0.5 if
    // nothing blocks it.
    moving->setVelocity(Vec3(25, 0, 0));
    s.Steps(15);
    crowd.push_back(&moving->object());

    struct Cast {
        const char* why;
        Vec3 direction;
        Quat rotation;
    };
    const Cast casts[] = {{"ahead", Vec3::Forward(), Quat::Identity()},
                          {"slanted", Vec3(0.3f, 0, 1), Quat::Identity()},
                          {"turned and rising", Vec3(-0.2f, 0.05f, 1), Quat::AngleAxis(30, Vec3::Up())},
                          {"backwards", Vec3(0, 0, -1), Quat::Identity()}};
    for (const Cast& c : casts)
        for (float x = -4; x <= 4; x += 2) {
            SCOPED_TRACE(std::string(c.why) + " from x " + std::to_string(x));
            // Backward casts start at z 45 and forward ones at 0, both outside the crowd, whose
            // centres lie between 3 and 40. No cast thus begins inside a crowd box.
            const Vec3 from(x, 0, c.direction.z < 0 ? 45.0f : 0.0f);
            const Vec3 half(0.5f, 0.4f, 0.3f);
            // Each collider alone: the nearest of them is the answer.
            const SceneObject* nearest = nullptr;
            float nearestDistance = 0;
            // Everything is switched off first, so that each cast in the next loop can meet just
            // one collider. That gives a reference which does not depend on search order.
            for (SceneObject* o : crowd)
                o->SetActive(false);
            for (SceneObject* o : crowd) {
                o->SetActive(true);
                RaycastHit hit;
                // The limit of 60 and the other arguments must match those of the full cast below,
                // or the two answers could not be compared.
                if (Physics::BoxCast(from, half, c.direction, hit, c.rotation, 60) &&
                    (!nearest || hit.distance < nearestDistance)) {
                    nearest = o;
                    nearestDistance = hit.distance;
                }
                o->SetActive(false);
            }
            // The whole crowd has to be back before the full cast, which otherwise would find
            // nothing.
            for (SceneObject* o : crowd)
                o->SetActive(true);
            RaycastHit hit;
            // Also covers casts that meet nobody: the full cast must then miss too.
            ASSERT_EQ(Physics::BoxCast(from, half, c.direction, hit, c.rotation, 60), nearest != nullptr);
            if (!nearest) continue;
            EXPECT_EQ(hit.collider->object().name(), nearest->name());
            // No frame runs between the casts, so even the moving body is where it was and the
            // distances must agree to within float rounding.
            EXPECT_FLOAT_EQ(hit.distance, nearestDistance);
        }
}

// Sweeping the nearest candidates first must still keep the hit Bullet's own sweep keeps, also
// among colliders the cast reaches at the very same fraction (a row side by side).
TEST(Queries, CastsKeepTheHitBulletsOwnSweepKeeps) {
    PhysicsTestScene s;
    for (int i = 0; i < 7; ++i) {
        // Built out of order, so the broadphase's order is not the row's.
        const float x = float((i * 3) % 7) * 1.5f - 4.5f;
        // The formula gives x -4.5, 0, 4.5, -1.5, 3, -3, 1.5 for i from 0 to 6: each place is
        // filled once, but neighbours are not built one after the other.
        s.Box("Row", Vec3(x, 0, 12), Vec3(1, 1, 1))->setName("Row" + std::to_string(i));
    }
    // Its face at 13.5 lies behind the row's faces at 11.5, so it should never win, though the
    // cast's path covers it as well.
    s.Box("Behind", Vec3(0, 0, 14), Vec3(12, 1, 1));
    PhysicsWorld& pw = s.world.Service<PhysicsWorld>();
    for (float x : {-3.0f, -0.75f, 0.0f, 2.25f}) {
        SCOPED_TRACE(x);
        // The cast box is 5 wide and the row boxes are 1.5 apart, so it meets several at once:
        // from x 0 it reaches those at -1.5, 0 and 1.5 at the same distance of 11.1.
        const Vec3 from(x, 0, 0), half(2.5f, 0.4f, 0.4f);
        RaycastHit hit;
        // The engine's cast comes first. No step has run, and the convexSweepTest below goes
        // straight to Bullet, past the sync that Physics queries make.
        ASSERT_TRUE(Physics::BoxCast(from, half, Vec3::Forward(), hit, Quat::Identity(), 30));
        btBoxShape box(btVector3(half.x, half.y, half.z));
        const btTransform start(btQuaternion::getIdentity(), btVector3(from.x, from.y, from.z));
        const btTransform end(btQuaternion::getIdentity(), btVector3(from.x, from.y, from.z + 30));
        btCollisionWorld::ClosestConvexResultCallback bullet(start.getOrigin(), end.getOrigin());
        pw.bullet().convexSweepTest(&box, start, end, bullet, 0);
        ASSERT_TRUE(bullet.hasHit());
        // Comparing colliders and not just distances settles the ties, since tied boxes all have
        // the same distance.
        EXPECT_EQ(hit.collider, pw.ColliderOf(bullet.m_hitCollisionObject, -1));
        // Bullet reports a fraction of the sweep; times the length of 30 it becomes a distance. A
        // change to 30 has to be made in the cast, in end and here.
        EXPECT_FLOAT_EQ(hit.distance, float(bullet.m_closestHitFraction) * 30);
    }
}

TEST(Queries, OverlapsFillBoundedBuffersOnce) {
    QueryRow s;
    std::array<Collider*, 8> found{};
    // The sphere reaches from z 4.5 to 10.5 and so touches Wall, which ends at 5.5, and Trigger,
    // which begins at 9.5. Ignoring triggers leaves one; a radius of 1 reaches neither.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 7.5f), 3.0f, found), 2);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 7.5f), 3.0f, found, Physics::sAllLayers,
                                     QueryTriggerInteraction::Ignore),
              1);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 7.5f), 1.0f, found), 0);
    std::array<Collider*, 1> one{};
    // The box spans z 2.5 to 22.5 and meets the whole row, but the result may not exceed the one
    // slot given.
    EXPECT_EQ(Physics::OverlapBox(Vec3(0, 0, 12.5f), Vec3(1, 1, 10), one), 1);
    EXPECT_EQ(Physics::OverlapBox(Vec3(0, 0, 12.5f), Vec3(1, 1, 10), found, Quat::Identity(), 1u << 3), 1);
    EXPECT_EQ(found[0]->object().name(), "Far");
    EXPECT_TRUE(Physics::CheckBox(Vec3(0, 0, 5), Vec3(0.1f, 0.1f, 0.1f)));
    // Spans z 7 to 8, in the gap between Wall and Trigger.
    EXPECT_FALSE(Physics::CheckBox(Vec3(0, 0, 7.5f), Vec3(0.5f, 0.5f, 0.5f)));
}

TEST(Queries, QueriesSeeTransformsMovedThisFrame) {
    QueryRow s;
    // No step follows, so the raycast itself must take over the new position.
    s.wall->transform().setPosition(Vec3(50, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(), Vec3::Forward(), hit, 100, Physics::sDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->object().name(), "Far");
    s.wall->GetComponent<Collider>()->setEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vec3(50, 0, 0), Vec3::Forward(), 100) == false);
}

// Back-to-back queries skip the sync when nothing changed; anything that does change in between
// must still reach them.
TEST(Queries, RepeatedQueriesSeeEachChangeBetweenThem) {
    QueryRow s;
    // Names the first solid collider along +z at the given x. Triggers are ignored, so in the row
    // Far comes next once Wall is gone.
    const auto first = [](float x) {
        RaycastHit hit;
        if (!Physics::Raycast(Vec3(x, 0, 0), Vec3::Forward(), hit, 100, Physics::sDefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore))
            return std::string();
        return hit.collider->object().name();
    };
    EXPECT_EQ(first(0), "Wall");
    // Asking again with nothing changed takes the path that skips the sync, and the answer must
    // hold.
    EXPECT_EQ(first(0), "Wall");
    s.wall->transform().setPosition(Vec3(50, 0, 5));  // moved
    EXPECT_EQ(first(0), "Far");
    EXPECT_EQ(first(50), "Wall");
    s.Box("Added", Vec3(50, 0, 2), Vec3(2, 2, 1));  // built
    EXPECT_EQ(first(50), "Added");
    s.far->GetComponent<BoxCollider>()->setSize(Vec3(2, 2, 11));  // reshaped
    // The name alone cannot show the reshape, as Far was the answer before. The new length of 11
    // moves its face to 20 - 5.5 = 14.5, which the hit point below confirms.
    EXPECT_EQ(first(0), "Far");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(), Vec3::Forward(), hit, 100, Physics::sDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.z, 14.5f, 1e-3f);
    SceneObject* holder = s.world.CreateObject("Holder");
    // Reparenting must leave the wall at x 50, so the ray at x 0 still finds Far.
    s.wall->transform().SetParent(&holder->transform(), true);
    EXPECT_EQ(first(0), "Far");
    // Only the parent is touched: the wall follows from x 50 to 0, while Added, which is no child
    // of holder, stays at 50.
    holder->transform().setPosition(Vec3(-50, 0, 0));  // moved with its parent
    EXPECT_EQ(first(0), "Wall");
    EXPECT_EQ(first(50), "Added");
}

// The same for a collider on a rigid body, and for changes that move nothing: a collider switched
// off and on, turned into a trigger, or a body whose transform is only flagged as changed.
TEST(Queries, RepeatedQueriesSeeBodiesAndSwitchedColliders) {
    QueryRow s;
    RigidBody* body = s.DynamicBox("Body", Vec3(50, 0, 3));
    body->setIsKinematic(true);
    const auto first = [](float x) {
        RaycastHit hit;
        if (!Physics::Raycast(Vec3(x, 0, 0), Vec3::Forward(), hit, 100, Physics::sDefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore))
            return std::string();
        return hit.collider->object().name();
    };
    EXPECT_EQ(first(50), "Body");
    EXPECT_EQ(first(50), "Body");
    body->transform().setPosition(Vec3(0, 0, 3));  // the body moved under the ray at x 0
    EXPECT_EQ(first(50), "");
    EXPECT_EQ(first(0), "Body");
    auto* collider = body->GetComponent<Collider>();
    collider->setEnabled(false);
    EXPECT_EQ(first(0), "Wall");
    collider->setEnabled(true);
    EXPECT_EQ(first(0), "Body");
    collider->setIsTrigger(true);
    // The collider is still there, but first ignores triggers, so the ray passes on to the wall
    // behind.
    EXPECT_EQ(first(0), "Wall");
    collider->setIsTrigger(false);
    // Only the flag is set and the position stays the same; the body must still be found where it
    // was.
    body->transform().setHasChanged(true);
    EXPECT_EQ(first(0), "Body");
    // The collider must be out of the queries at once, without a step in between.
    s.world.DestroyImmediate(&body->object());
    EXPECT_EQ(first(0), "Wall");
}

TEST(Queries, SingleColliderRayClosestPointBoundsAndPenetration) {
    QueryRow s;
    auto* wall = s.wall->GetComponent<Collider>();
    RaycastHit hit;
    EXPECT_TRUE(wall->Raycast(Vec3(0, 0, -10), Vec3::Forward(), hit, 100));
    // From z -10 to the wall's near face at 4.5 is 14.5.
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    EXPECT_FALSE(wall->Raycast(Vec3(0, 0, -10), Vec3::Back(), hit, 100));

    EXPECT_EQ(wall->ClosestPoint(Vec3(0, 0, 5)), Vec3(0, 0, 5));  // inside
    const Vec3 outside = wall->ClosestPoint(Vec3(5, 0, 5));
    // The point differs from the box only in x, so it is moved to the side face at x 1 and keeps
    // its z.
    EXPECT_NEAR(outside.x, 1.0f, 1e-3f);
    EXPECT_NEAR(outside.z, 5.0f, 1e-3f);
    const Bounds b = wall->bounds();
    EXPECT_EQ(b.center, Vec3(0, 0, 5));
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-3f);

    Vec3 dir;
    float depth = 0;
    auto* far = s.far->GetComponent<Collider>();
    // The poses passed in are used in place of the objects' own; the wall itself still stands at z
    // 5. At 19.6 its far face is at 20.1, which is 0.6 past Far's near face at 19.5.
    ASSERT_TRUE(Physics::ComputePenetration(*wall, Vec3(0, 0, 19.6f), Quat::Identity(), *far, Vec3(0, 0, 20),
                                            Quat::Identity(), dir, depth));
    EXPECT_NEAR(depth, 0.6f, 0.01f);
    // The direction moves the first collider out of the second, here the wall back along -z.
    EXPECT_NEAR(dir.z, -1.0f, 1e-3f);
    EXPECT_FALSE(Physics::ComputePenetration(*wall, Vec3(0, 0, 5), Quat::Identity(), *far, Vec3(0, 0, 20),
                                             Quat::Identity(), dir, depth));
}

TEST(Queries, MeshCollidersFromRunTimeArrays) {
    PhysicsTestScene s;
    SceneObject* ramp = s.world.CreateObject("Ramp");
    // The index order below makes both triangles face up: for 0, 2, 1 the cross product of (10, 0,
    // 10) and (10, 0, 0) points along +y.
    auto* mesh = ramp->AddComponent<MeshCollider>();
    // A 10 x 10 quad at y = 0, two triangles.
    mesh->SetMesh({Vec3(-5, 0, -5), Vec3(5, 0, -5), Vec3(5, 0, 5), Vec3(-5, 0, 5)}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(1, 5, 1), Vec3::Down(), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    RigidBody* crate = s.DynamicBox("Crate", Vec3(0, 2, 0));
    s.Steps(80);
    // The quad must also hold up a falling body, not just stop rays: a unit crate rests with its
    // centre at 0.5.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);

    SceneObject* rock = s.world.CreateObject("Rock");
    rock->transform().setPosition(Vec3(20, 0, 0));
    auto* hull = rock->AddComponent<MeshCollider>();
    // A convex hull is built from the points alone, so the empty index list still gives a solid
    // shape. Its peak at (0, 2, 0) is what the ray from above meets.
    hull->setConvex(true);
    hull->SetMesh({Vec3(-1, 0, -1), Vec3(1, 0, -1), Vec3(0, 0, 1), Vec3(0, 2, 0)}, {});
    ASSERT_TRUE(Physics::Raycast(Vec3(20, 5, 0), Vec3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 0.02f);

    // The same points as a static triangle mesh without triangles: no shape, nothing to hit.
    SceneObject* emptied = s.world.CreateObject("Emptied");
    emptied->transform().setPosition(Vec3(40, 0, 0));
    emptied->AddComponent<MeshCollider>()->SetMesh(
        {Vec3(-1, 0, -1), Vec3(1, 0, -1), Vec3(0, 0, 1), Vec3(0, 2, 0)}, {});
    EXPECT_FALSE(Physics::Raycast(Vec3(40, 5, 0), Vec3::Down(), hit));
}

TEST(Queries, RaysHitTheTopOfLongBoxesFarFromTheOrigin) {
    // A road deck 12 m wide and 1 m thick, alone and as one child of a moving body's compound.
    struct Case {
        const char* why;
        float length;  // metres
        Vec3 centre;
        float yaw;  // degrees
    };
    const Case cases[] = {
        {"200 m at the origin", 200, Vec3(), 0},
        {"1 km", 1000, Vec3(), 0},
        {"2 km", 2000, Vec3(0, 0, 1000), 0},
        {"5 km", 5000, Vec3(0, -2, 0), 0},
        {"5 km, 10 km out along x", 5000, Vec3(10000, 0, 0), 0},
        {"5 km, 10 km out along z and turned", 5000, Vec3(0, 0, 10000), 30},
        {"1 km, 10 km out diagonally and raised", 1000, Vec3(7000, 120, -7100), 75},
    };
    constexpr int sRays = 205;
    // Also the distance expected of each hit, since the rays point straight down.
    constexpr float sAbove = 0.57f;  // metres over the top, where a wheel's ray starts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PhysicsTestScene s;
        const Quat yaw = Quat::AngleAxis(c.yaw, Vec3::Up());
        SceneObject* road = s.Box("Road", c.centre, Vec3(12, 1, c.length));
        road->transform().setRotation(yaw);
        auto* roadCollider = road->GetComponent<Collider>();

        // The bridge stands 40 to the side, turned with the road. Both decks reach 6 from their
        // centres, so a ray over one cannot meet the other.
        const Vec3 bridgeAt = c.centre + yaw * Vec3(40, 0, 0);
        SceneObject* bridge = s.world.CreateObject("Bridge");
        bridge->transform().SetPositionAndRotation(bridgeAt, yaw);
        bridge->AddComponent<RigidBody>()->setIsKinematic(true);
        SceneObject* deck = s.world.CreateObject("Deck", &bridge->transform());
        deck->AddComponent<BoxCollider>()->setSize(Vec3(12, 1, c.length));
        SceneObject* rail = s.world.CreateObject("Rail", &bridge->transform());
        // The rail gives the compound a second child without getting in the way: it fills x 6.4 to
        // 6.6, while the rays stay within 5.6 of the middle.
        rail->transform().setLocalPosition(Vec3(6.5f, 1, 0));
        rail->AddComponent<BoxCollider>()->setSize(Vec3(0.2f, 1, c.length));

        const float top = c.centre.y + 0.5f;
        int worldHits = 0, allHits = 0, colliderHits = 0, compoundHits = 0;
        // Only height, distance and normal are compared. At 10 km neighbouring floats are about
        // 0.001 apart, so x and z would be too coarse for this tolerance, while y stays small.
        auto onTop = [&](const RaycastHit& hit, const char* name) {
            return hit.collider && hit.collider->object().name() == name &&
                   std::fabs(hit.point.y - top) < 1e-3f && std::fabs(hit.distance - sAbove) < 1e-3f &&
                   hit.normal.y > 0.999f;
        };
        // i % 9 gives nine lanes from -5.6 to 5.6. The factor 0.999 keeps the end rays just inside
        // the edge: on 5 km they are at 2497.5 of 2500.
        for (int i = 0; i < sRays; ++i) {
            // Spread along the length and across the width, ends included.
            const Vec3 local((i % 9) * 1.4f - 5.6f, 0.5f + sAbove,
                             (float(i) / (sRays - 1) - 0.5f) * 0.999f * c.length);
            const Vec3 from = c.centre + yaw * local;
            RaycastHit hit;
            worldHits += Physics::Raycast(from, Vec3::Down(), hit) && onTop(hit, "Road");
            std::array<RaycastHit, 4> all;
            // Exactly one hit is demanded, so reporting the same box twice would fail as well.
            allHits += Physics::RaycastAll(from, Vec3::Down(), all) == 1 && onTop(all[0], "Road");
            colliderHits += roadCollider->Raycast(from, Vec3::Down(), hit, 10) && onTop(hit, "Road");
            compoundHits += Physics::Raycast(bridgeAt + yaw * local, Vec3::Down(), hit) && onTop(hit, "Deck");
        }
        // Counting first and comparing once shows how many of the 205 rays failed on each path,
        // instead of one message per ray.
        EXPECT_EQ(worldHits, sRays);
        EXPECT_EQ(allHits, sRays);
        EXPECT_EQ(colliderHits, sRays);
        EXPECT_EQ(compoundHits, sRays);
        // A ray that starts inside the box does not hit it.
        RaycastHit inside;
        EXPECT_FALSE(roadCollider->Raycast(c.centre, Vec3::Down(), inside, 10));
    }
}
