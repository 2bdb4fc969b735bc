/*
 * Builds walkers from JSON templates on a small test map and steps the world in frames of 1/60 s
 * to check how they read their keys, move and get thrown. The first fixture lays one straight road
 * piece, and its tests drive the walkers by calling Enter, OnTriggerEnter or Death directly. The
 * second opens a level with a forked route, so that branch limits apply. Walkers wait for random
 * times, so both fixtures seed the shared generator and the tests run past the longest wait or
 * count frames up to a limit. Throws are judged by the bone velocities below thrownBody.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WorldTestHost.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/world/MapElementWalker.h"
#include "game/world/Theme30Route.h"

namespace {
using json = nlohmann::json;

constexpr const char* sWalker = "Entities/MapElement/Walker/testwalker";
constexpr const char* sHuman = "Entities/MapElement/Walker/testhuman";
constexpr const char* sQuiet = "Entities/MapElement/Walker/testquiet";

// Gives the bone its own body and box, so that the launch can be read bone by bone; the strike
// test compares the pelvis with the head through these bodies.
json Bone(const std::string& name, const json& position) {
    return {{"name", name},
            {"transform", {{"position", position}, {"scale", {0.3, 0.3, 0.3}}}},
            {"components", {{{"type", "RigidBody"}, {"fields", {{"mass", 10}}}}, {{"type", "BoxCollider"}}}}};
}

// A figure 1.8 tall whose inactive skeleton has the pelvis at 0.95 and the head 0.8 above it.
json WalkerTemplate(const std::string& name, const char* controller, bool humanoid, bool warning,
                    float lift = 0) {
    // The capsule is centred at 0.9 with height 1.8, so its lower end rests on the element's
    // origin. groundLift is the height above the road surface that the fork test reads back from a
    // walking walker.
    return {{"name", name},
            {"components",
             {{{"type", "MapElementWalker"}, {"fields", {{"hasWarning", warning}, {"groundLift", lift}}}},
              {{"type", "CapsuleCollider"},
               {"fields", {{"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}}}},
              {{"type", "Animator"}, {"fields", {{"controller", controller}, {"humanoid", humanoid}}}}}},
            {"children",
             {{{"name", "Bip001"},
               {"active", false},
               {"transform", {{"position", {0, 0.95, 0}}}},
               {"children", {Bone("Bip001 Pelvis", {0, 0, 0}), Bone("Bip001 Head", {0, 0.8, 0})}}}}}};
}

// ry stays an int so that it is stored as a JSON integer: the walker rejects 90.0 even though the
// value is the same.
json WalkerAt(float z, float x = 0, int ry = 0, const char* path = sWalker) {
    return {{"path", path}, {"px", double(x)}, {"pz", double(z)}, {"ry", ry}};
}

class Walkers : public ::testing::Test {
protected:
    // The templates have to be registered under their paths before Build hands the map elements
    // that refer to them. The fixed seed makes the random waits repeat from run to run.
    Walkers() {
        host.Add(sWalker, WalkerTemplate("testwalker", "Anim/Walker/Walker", false, true));
        host.Add(sHuman, WalkerTemplate("testhuman", "Anim/Walker/WalkerHuman", true, false));
        host.Add(sQuiet, WalkerTemplate("testquiet", "Anim/Walker/Walker", false, false));
        Random::Global().Seed(7);
    }
    // Lays one road piece of length 40 and returns the walkers in the order of the JSON array. An
    // element of another type would come back as null from the cast. The pointers are borrowed
    // from the map and own nothing.
    std::vector<MapElementWalker*> Build(json elements) {
        host.map->Serialize(
            WorldTestHost::Document(json::array({WorldTestHost::Segment(WorldTestHost::sRoad40, 0, 40)}),
                                    std::move(elements)),
            false);
        std::vector<MapElementWalker*> out;
        for (const auto& e : host.map->mapElements())
            out.push_back(dynamic_cast<MapElementWalker*>(e.Get()));
        return out;
    }
    // Gravity is off so that the striker's speed changes through the strike alone, which lets a
    // test compare it with half the incoming speed.
    RigidBody* Striker(const Vec3& at, const Vec3& velocity, float mass) {
        SceneObject* o = host.world.CreateObject("Striker");
        o->transform().setPosition(at);
        o->AddComponent<BoxCollider>()->setSize(Vec3(0.2f));
        RigidBody* body = o->AddComponent<RigidBody>();
        body->setUseGravity(false);
        body->setMass(mass);
        body->setVelocity(velocity);
        return body;
    }
    // Returns null before the throw, and also when the thrown body has no descendant of that name,
    // so callers check the result before they read a velocity.
    static RigidBody* Bone(MapElementWalker& walker, const char* name) {
        SceneObject* thrown = walker.thrownBody();
        if (!thrown) return nullptr;
        Transform* t = thrown->transform().FindDescendant(name);
        return t ? t->object().GetComponent<RigidBody>() : nullptr;
    }

    WorldTestHost host;
};

}  // namespace

TEST_F(Walkers, ReadsItsKeysAndBobsItsMarker) {
    const auto walkers = Build(json::array({WalkerAt(10, 1, 90), WalkerAt(12, -1, 0, sQuiet)}));
    MapElementWalker& walker = *walkers[0];
    EXPECT_EQ(walker.ToJson()["ry"], 90);
    ASSERT_NE(walker.warning(), nullptr);
    EXPECT_EQ(walker.warning()->GetComponentInChildren<Collider>(true), nullptr) << "the marker never blocks";
    const float y = walker.warning()->transform().localPosition().y;
    host.Frames(9);  // 0.15 s: halfway up
    EXPECT_NEAR(walker.warning()->transform().localPosition().y, y + 0.25f, 0.03f);
    EXPECT_EQ(walkers[1]->warning(), nullptr);
    json bad = WalkerAt(10);
    // Replaces the integer with a double of equal value, so the exception can come from nothing
    // but the number's JSON type.
    bad["ry"] = 90.0;
    EXPECT_THROW(Build(json::array({bad})), std::invalid_argument);
}

TEST_F(Walkers, AStrikeThrowsByHowSquareAndHowHeavyItIs) {
    struct Case {
        const char* why;
        Vec3 from;  // striker position relative to the walker
        Vec3 velocity;
        float mass;
        bool thrown;
        // A throw halves the striker's speed whatever its mass: 20 becomes 10 for mass 60 and for
        // mass 90. A miss leaves it as it was.
        float strikerSpeedAfter;
        Vec3 pelvis;  // the lowest bone's launch
    };
    // The throw starts from half the speed and scales with mass, with 60 as the neutral value: 20
    // gives 10, and mass 90 makes it 10 * 1.5 = 15. Speed 4 gives 2, raised to 8; speed 100 gives
    // 50, cut to 16. Speed 0.3 gives 0.15, which is under 0.2, so the result is 10 along +z and
    // not the floor of 8 along x. The upward part is 5 in each throw.
    const Case cases[] = {
        {"passing at a right angle", Vec3(0, 0, -1), Vec3(20, 0, 0), 60, false, 20, Vec3()},
        {"head on: half its speed, throw 10", Vec3(0, 0, -1), Vec3(0, 0, 20), 60, true, 10, Vec3(0, 5, 10)},
        {"slow but square: at least 8", Vec3(0, 0, -1), Vec3(0, 0, 4), 60, true, 2, Vec3(0, 5, 8)},
        {"a throw below 0.2 goes 10 along +z", Vec3(-1, 0, 0), Vec3(0.3f, 0, 0), 60, true, 0.15f,
         Vec3(0, 5, 10)},
        {"fast: capped at 16", Vec3(0, 0, -1), Vec3(0, 0, 100), 60, true, 50, Vec3(0, 5, 16)},
        {"a heavier striker throws farther", Vec3(0, 0, -1), Vec3(0, 0, 20), 90, true, 10, Vec3(0, 5, 15)},
    };
    json elements = json::array();
    // The six walkers stand at z 5 to 30, inside the road of length 40 and far enough apart for
    // each case to have its own.
    for (size_t i = 0; i < std::size(cases); ++i)
        elements.push_back(WalkerAt(5.0f + 5.0f * float(i)));
    const auto walkers = Build(elements);
    int events = 0;
    // The handler refers to the local counter, so it must not stay registered after the test
    // returns; the token is what removes it.
    const EventToken token = MapElementWalker::onBeStriked.Add([&](MapElementWalker& w, Collider&) {
        ++events;
        EXPECT_NE(w.thrownBody(), nullptr) << "raised after the throw";
    });
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.why);
        MapElementWalker& walker = *walkers[i];
        walker.Enter();
        RigidBody* striker = Striker(walker.transform().position() + c.from, c.velocity, c.mass);
        // Calling the trigger directly skips the physics step, so the velocities below are the
        // exact launch values, before gravity or contacts change them.
        walker.OnTriggerEnter(*striker->GetComponent<Collider>());
        EXPECT_EQ(walker.thrownBody() != nullptr, c.thrown);
        EXPECT_NEAR(striker->velocity().Magnitude(), c.strikerSpeedAfter, 1e-3f);
        if (!c.thrown) continue;
        const RigidBody* pelvis = Bone(walker, "Bip001 Pelvis");
        const RigidBody* head = Bone(walker, "Bip001 Head");
        ASSERT_TRUE(pelvis && head);
        EXPECT_NEAR((pelvis->velocity() - c.pelvis).Magnitude(), 0, 1e-3f);
        // The head is 0.8 above the pelvis: 1.2 times the throw and 1.2 more lift.
        EXPECT_NEAR(head->velocity().z, c.pelvis.z * 1.2f, 1e-3f);
        EXPECT_NEAR(head->velocity().y, 6.2f, 1e-3f);
        EXPECT_EQ(walker.thrownBody()->transform().parent(), nullptr) << "detached to the scene root";
        EXPECT_FALSE(walker.enabled());

        // Tries both ways into a throw, a trigger and a direct Death. The speed of 30 matches no
        // launch in the table, so a second throw would show in the pelvis.
        walker.OnTriggerEnter(*striker->GetComponent<Collider>());
        walker.Death(Vec3(0, 0, 30));
        EXPECT_NEAR(pelvis->velocity().z, c.pelvis.z, 1e-3f) << "a second strike does nothing";
    }
    // Five of the six cases throw, and the repeated strikes must not raise the event again.
    EXPECT_EQ(events, 5);
    MapElementWalker::onBeStriked.Remove(token);
}

TEST_F(Walkers, TheThrownBodyFliesDecidesRetirementAndGoesWithTheWalker) {
    MapElementWalker* walker = Build(json::array({WalkerAt(10)}))[0];
    EXPECT_FLOAT_EQ(walker->refz(), 10.0f);
    walker->Enter();
    walker->Death(Vec3(0, 0, 12));
    host.Frames(30);
    // refz starts at the walker's own z and then follows the pelvis. In 30 frames, half a second,
    // a launch at 12 covers about 6 from z 10, so 14 leaves room for losses on the way.
    EXPECT_GT(walker->refz(), 14.0f) << "the pelvis flew ahead";
    EXPECT_EQ(walker->warning(), nullptr) << "the marker goes with the throw";
    // The thrown body hangs at the scene root, so destroying the walker does not take it along as
    // a child; the walker has to remove it itself. The Ref is taken first because it turns false
    // once its object is gone.
    Ref<SceneObject> thrown(walker->thrownBody());
    host.world.Destroy(&walker->object());
    host.Frames(1);
    EXPECT_FALSE(thrown);
}

TEST_F(Walkers, StandsWalksAndTurnsAwayFromAWall) {
    MapElementWalker* walker = Build(json::array({WalkerAt(10)}))[0];
    walker->Enter();
    EXPECT_EQ(walker->stateName(), "") << "the first state waits for the next frame";
    host.Frames(1);
    EXPECT_EQ(walker->stateName(), "idle");
    EXPECT_FALSE(walker->isWalking());
    // The longest wait is 2.5 s, or 150 frames; one more lets the state change whatever the seed
    // drew.
    host.Frames(151);  // past the longest wait
    ASSERT_EQ(walker->stateName(), "walk");
    EXPECT_TRUE(walker->isWalking());
    const float z = walker->transform().position().z;
    host.Frames(30);
    // 30 frames are half a second, and 0.5 * 1.2 = 0.6.
    EXPECT_NEAR(walker->transform().position().z - z, 0.6f, 0.03f) << "1.2 m/s";

    SceneObject* wall = host.world.CreateObject("Wall");
    // The wall is 0.2 thick, so its near face is 1.1 ahead of the walker, and it reaches from the
    // walker's feet up to 2.
    wall->transform().setPosition(walker->transform().position() + Vec3(0, 1, 1.2f));
    wall->AddComponent<BoxCollider>()->setSize(Vec3(4, 2, 0.2f));
    Physics::SyncTransforms();
    host.Frames(2);
    EXPECT_EQ(walker->stateName(), "idle");
    int waited = 0;
    // The limit of 200 ends the loop if the walker never leaves idle, so a failure shows in the
    // checks below and not as a hang.
    while (walker->stateName() == "idle" && waited < 200) {
        host.Frames(1);
        ++waited;
    }
    EXPECT_GE(waited, 30) << "stands at least half a second";
    EXPECT_LE(waited, 151) << "and at most two and a half";
    ASSERT_EQ(walker->stateName(), "turn") << "still blocked";
    host.Frames(31);
    // The walker began at yaw 0, and a quarter turn to the left is -90, which reads as 270. The
    // next state is chosen one frame after the turn ends.
    EXPECT_NEAR(walker->transform().eulerAngles().y, 270.0f, 0.5f) << "a quarter turn to the left";
    host.Frames(1);
    EXPECT_EQ(walker->stateName(), "walk") << "the way to the left is clear";
}

TEST_F(Walkers, AHumanoidWalksByItsRootMotionOnly) {
    MapElementWalker* walker = Build(json::array({WalkerAt(10, 0, 0, sHuman)}))[0];
    walker->Enter();
    Animator* animator = walker->GetComponent<Animator>();
    host.Frames(1);
    EXPECT_FALSE(animator->applyRootMotion()) << "idle";
    host.Frames(151);
    ASSERT_EQ(walker->stateName(), "walk");
    // Root motion is switched with the state, off in idle and on in walk, so the clip moves the
    // figure during the walk and cannot shift it while it stands.
    EXPECT_TRUE(animator->applyRootMotion());
    const float z = walker->transform().position().z;
    // 60 frames make one second, so the distance covered equals the pace per second.
    host.Frames(60);
    EXPECT_NEAR(walker->transform().position().z - z, 1.1f, 0.15f) << "the clip's pace, not 1.2";
}

namespace {

// The fork of the placement tests: a straight piece over z 0..60, then pieces 4, 9 and 10.
class ForkWalkers : public ::testing::Test {
protected:
    ForkWalkers() {
        // The lift of 0.05 is the height the walking check below expects, since this road's
        // surface lies at 0.
        host.Add(sWalker, WalkerTemplate("testwalker", "Anim/Walker/Walker", false, false, 0.05f));
        for (const char* id : {"02", "04", "09", "10"})
            host.Add(Piece(id), WorldTestHost::Road(std::string("map") + id, 60, 60));
        Random::Global().Seed(3);
    }
    static std::string Piece(const char* id) { return std::string("Entities/Map/Segments/theme30/map") + id; }
    // Places the four pieces end to end at z 0, 60, 120 and 180. The level document has to be
    // handed to the host before BuildOpening asks for it.
    MapElementWalker* Open(json element) {
        json segments = json::array();
        int z = 0;
        for (const char* id : {"02", "04", "09", "10"}) {
            segments.push_back(WorldTestHost::Segment(Piece(id), z, 60));
            z += 60;
        }
        host.Level(WorldTestHost::Document(segments, json::array({std::move(element)})));
        host.map->BuildOpening(WorldTestHost::sLevel, 1000);
        return dynamic_cast<MapElementWalker*>(host.map->mapElements().at(0).Get());
    }
    WorldTestHost host;
};

}  // namespace

TEST_F(ForkWalkers, AWalkerFacingItsBranchEdgeIsKeptOnTheBranchAndTurns) {
    // On the inner branch at z 150, facing -x towards the edge 2.35 from the branch centre.
    MapElementWalker* walker = Open(WalkerAt(150, -1, 270));
    walker->Enter();
    // Sampled once, before the walker moves; true selects the inner branch, the one a negative px
    // tries first.
    const float centre = [&] {
        Theme30Route::Sample s;
        EXPECT_TRUE(Theme30Route::TrySample(host.map.Get(), walker->transform().position(), true, s));
        return s.center;
    }();
    bool turned = false;
    // 360 frames are 6 s, enough for two of the longest waits of 2.5 s and a second of walking
    // between them.
    for (int i = 0; i < 360 && !turned; ++i) {
        host.Frames(1);
        turned = walker->stateName() == "turn";
        const Vec3 p = walker->transform().position();
        // Checked in each frame, not just at the end, so a brief step over the edge fails too. The
        // margin of 0.3 equals the capsule's radius.
        ASSERT_TRUE(Theme30Route::Contains(host.map.Get(), p, true, 0.3f))
            << "kept on its branch, frame " << i;
        if (walker->stateName() == "walk") {
            EXPECT_NEAR(p.y, 0.05f, 1e-3f) << "the surface plus its lift";
        }
    }
    EXPECT_TRUE(turned) << "the edge blocks it";
    EXPECT_LT(walker->transform().position().x, centre) << "it walked towards the edge first";
}
