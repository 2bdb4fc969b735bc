/*
 * Loads small maps from JSON and leads their elements by hand through the stages of a race: built
 * with the map, activated by Enter, then touched by a collider or moved on by frames. Any changed
 * template must be registered with the host before Build, because the map looks it up by path
 * while reading. Many checks compare the state before and after Enter, since that call is what
 * starts an element's behaviour. The tests find elements by their position in the JSON list.
 */
#include <gtest/gtest.h>

#include "WorldTestHost.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenAnimation.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Rocket.h"
#include "game/world/MapElementAnimated.h"
#include "game/world/MapElementGem.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "game/world/MapElementObstacle.h"
#include "game/world/MapElementSlowZone.h"

namespace {
using json = nlohmann::json;

// Each test gets a new host, with its own map, templates and recorded sounds. Static events are
// not part of it, so a handler added in a test has to be removed there.
class MapElements : public ::testing::Test {
protected:
    /// Builds a one-segment map holding the given elements and returns them in file order.
    std::vector<MapElement*> Build(json elements) {
        // The road is 40 long, but elements placed beyond its end, such as the obstacle at 100,
        // are still listed.
        host.map->Serialize(
            WorldTestHost::Document(json::array({WorldTestHost::Segment(WorldTestHost::sRoad40, 0, 40)}),
                                    std::move(elements)),
            false);
        std::vector<MapElement*> out;
        for (const auto& e : host.map->mapElements())
            out.push_back(e.Get());
        return out;
    }

    WorldTestHost host;
};

TEST_F(MapElements, GemIgnoresRivalsAndIsCollectedOnceByTheHost) {
    auto* gem = dynamic_cast<MapElementGem*>(Build(json::array({WorldTestHost::Gem(10, 0.5f)}))[0]);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->object().layer(), GameWorldUtils::Layer_Gem);
    ASSERT_TRUE(gem->GetComponent<Collider>()->isTrigger());
    int collected = 0;
    // The handler refers to a local counter and must be removed before that goes out of scope.
    // Past this line the test uses only EXPECT checks, which do not return early, so Remove is
    // reached even when one fails.
    const EventToken token = MapElementGem::onHostGetted.Add([&] { ++collected; });

    // Both bikes stand at z -20, far from the gem at z 10, so the contacts come from the direct
    // OnTriggerEnter calls below.
    MotorcycleHost* hostBike = MotorcycleHost::Create(nullptr, 0, host.map.Get(), "", false, Vec3(0, 0, -20));
    MotorcycleAI* rival = MotorcycleAI::Create(host.map.Get(), nullptr, Vec3(3, 0, -20), "", nullptr);
    Collider& hostCollider = *hostBike->GetComponent<Collider>();
    Collider& rivalCollider = *rival->GetComponent<Collider>();

    gem->OnTriggerEnter(hostCollider);
    EXPECT_EQ(collected, 0) << "not yet activated";
    gem->Enter();
    gem->OnTriggerEnter(rivalCollider);
    EXPECT_EQ(collected, 0) << "rivals do not collect";
    EXPECT_TRUE(gem->isRunning);
    // Taken before collection and before any frame has passed, so it is the height from which the
    // rise is measured.
    const float y = gem->transform().localPosition().y;
    gem->OnTriggerEnter(hostCollider);
    // A second contact in the same frame, as a host with several colliders could cause. The first
    // one has already cleared isRunning, so neither the counter nor the sound may go up again.
    gem->OnTriggerEnter(hostCollider);
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(gem->isRunning);
    EXPECT_FALSE(gem->GetComponent<Collider>()->enabled());
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "1010"), 1);
    const Transform* effect = gem->transform().parent()->Find("Explode");
    EXPECT_NE(effect, nullptr) << "the effect moves under the gem's parent";
    host.Frames(30);
    EXPECT_NEAR(gem->transform().localPosition().y, y + 1.0f, 0.05f) << "rises 1 once the bob is stopped";
    MapElementGem::onHostGetted.Remove(token);
}

TEST_F(MapElements, GemSpinsAndBobsOnScaledTime) {
    auto* gem = Build(json::array({WorldTestHost::Gem(10, 0.5f)}))[0];
    gem->Enter();
    host.Frames(15);  // a quarter second
    // A quarter second for 90 degrees means 360 per second, or 6 per frame; the tolerance of 3 is
    // half a frame's turn.
    EXPECT_NEAR(gem->transform().localEulerAngles().y, 90.0f, 3.0f);
    EXPECT_GT(gem->transform().localPosition().y, 0.5f);
    Time::setTimeScale(0);
    const Vec3 before = gem->transform().localEulerAngles();
    host.Frames(10);
    // Compared exactly: at time scale 0 the scaled frame time is zero, so the angle must not move
    // at all.
    EXPECT_EQ(gem->transform().localEulerAngles(), before) << "paused with the race";
}

TEST_F(MapElements, ObstacleBecomesPhysicalOnEnter) {
    auto* obstacle = Build(json::array({WorldTestHost::At(WorldTestHost::sObstacle, 100)}))[0];
    EXPECT_FLOAT_EQ(obstacle->refz(), 250.0f);
    RigidBody* crate = obstacle->object().GetComponentInChildren<RigidBody>();
    Collider* collider = crate->GetComponent<Collider>();
    // Until Enter the crate is kinematic and its collider only a trigger, so it neither falls nor
    // blocks. Both are asserted first, so that the change made by Enter can be seen.
    ASSERT_TRUE(crate->isKinematic());
    ASSERT_TRUE(collider->isTrigger());
    obstacle->Enter();
    EXPECT_FALSE(crate->isKinematic());
    EXPECT_FALSE(collider->isTrigger());
}

TEST_F(MapElements, PlatformsAreSolidAndOnlyRocketPlatformsCarryARocket) {
    const auto elements = Build(json::array(
        {WorldTestHost::At(WorldTestHost::sRamp, 10), WorldTestHost::At(WorldTestHost::sRocketRamp, 20)}));
    auto* plain = dynamic_cast<MapElementJumpingPlatform*>(elements[0]);
    auto* armed = dynamic_cast<MapElementJumpingPlatform*>(elements[1]);
    ASSERT_TRUE(plain && armed);
    for (Collider* c : plain->object().GetComponents<Collider>()) {
        EXPECT_FALSE(c->isTrigger());
        if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
            EXPECT_TRUE(mesh->convex());
        }
    }
    // Undoes the solid state on purpose. Otherwise the check after Enter would pass on what Build
    // had already set.
    plain->GetComponent<Collider>()->setIsTrigger(true);
    plain->Enter();
    armed->Enter();
    EXPECT_FALSE(plain->GetComponent<Collider>()->isTrigger()) << "solid again on Enter";
    EXPECT_FALSE(plain->rocket);
    // Has to be an ASSERT, because the next lines use the rocket.
    ASSERT_TRUE(armed->rocket);
    EXPECT_EQ(armed->rocket->object().name(), "weaponRocket");
    EXPECT_NE(armed->rocket->transform().Find("RayLight"), nullptr);
}

TEST_F(MapElements, AnimatedPiecesLaunchByTheirMode) {
    // Copies the plane template, renames it and registers it under a path of its own. The whole
    // fields object of the first component is replaced, so other fields set there in the template
    // are dropped.
    const auto withMode = [&](const char* name, const char* mode, bool visible) {
        json node = json::parse(host.memory->texts[WorldTestHost::sPlane]);
        node["name"] = name;
        node["components"][0]["fields"] = {{"launchMode", mode}, {"initialVisible", visible}};
        const std::string path = std::string("Entities/MapElement/Animated/") + name;
        host.Add(path, node);
        return path;
    };
    // The paths are kept in named strings because their c_str pointers are used when the elements
    // are written below.
    const std::string now = withMode("now", "immediate", false);
    const std::string later = withMode("later", "offscreen", true);
    const std::string never = withMode("never", "none", false);
    json spun = WorldTestHost::Animated(30, later.c_str());
    spun["bodySpinMultiplier"] = -1.0;
    const auto elements = Build(json::array(
        {WorldTestHost::Animated(10, now.c_str()), spun, WorldTestHost::Animated(50, never.c_str())}));
    auto* a = dynamic_cast<MapElementAnimated*>(elements[0]);
    auto* b = dynamic_cast<MapElementAnimated*>(elements[1]);
    auto* c = dynamic_cast<MapElementAnimated*>(elements[2]);
    ASSERT_TRUE(a && b && c);
    EXPECT_FLOAT_EQ(a->refz(), 999999.0f);
    EXPECT_FALSE(a->transform().GetChild(0)->object().activeSelf()) << "hidden until launched";
    EXPECT_TRUE(b->transform().GetChild(0)->object().activeSelf());
    // The multiplier scales the template's full turn: -1 makes 360 into -360, while the piece
    // without the setting keeps 360.
    EXPECT_FLOAT_EQ(b->transform().Find("Root/body")->object().GetComponent<TweenAnimation>()->endValue.z,
                    -360.0f);
    EXPECT_FLOAT_EQ(a->transform().Find("Root/body")->object().GetComponent<TweenAnimation>()->endValue.z,
                    360.0f);

    SceneObject* camera = host.world.CreateObject("MainCamera");
    camera->setTag(Camera::sMainTag);
    camera->AddComponent<Camera>();
    camera->transform().setPosition(Vec3(0, 5, 40));  // already past b at z 30

    a->Enter();
    b->Enter();
    c->Enter();
    // The immediate mode launches inside Enter itself, with no frame in between.
    EXPECT_TRUE(a->IsLaunched());
    EXPECT_TRUE(a->transform().GetChild(0)->object().activeSelf());
    EXPECT_TRUE(a->transform().GetChild(0)->object().GetComponent<PathTween>()->IsPlaying());
    // 50 frames are about 0.83 s, short of the first test at 1 s; the 15 that follow bring it to
    // about 1.08 s.
    host.Frames(50);
    EXPECT_FALSE(b->IsLaunched()) << "the first test comes 1 s after activation";
    host.Frames(15);
    EXPECT_TRUE(b->IsLaunched());
    // The launch also ends the repeating test, so it cannot launch the piece a second time.
    EXPECT_FALSE(b->IsScheduled(MapElementAnimated::sLaunchTestName));
    // Two more seconds, enough for an offscreen test to have run, yet mode none does not launch.
    host.Frames(120);
    EXPECT_FALSE(c->IsLaunched());
}

TEST_F(MapElements, OffscreenPieceWaitsForTheCameraAndWithoutOne) {
    json node = json::parse(host.memory->texts[WorldTestHost::sPlane]);
    node["components"][0]["fields"] = {{"launchMode", "offscreen"}};
    host.Add("Entities/MapElement/Animated/wait", node);
    auto* piece = dynamic_cast<MapElementAnimated*>(
        Build(json::array({WorldTestHost::Animated(30, "Entities/MapElement/Animated/wait")}))[0]);
    piece->Enter();  // no main camera at all
    // Over 3 s, well past the first test at 1 s. Without a main camera the piece counts as not yet
    // passed and goes on waiting.
    host.Frames(200);
    EXPECT_FALSE(piece->IsLaunched());
}

TEST_F(MapElements, AirBlockAndSlowZoneReadTheirSettings) {
    json wall = WorldTestHost::At(WorldTestHost::sWall, 10);
    wall["sx"] = 2.0;
    wall["sy"] = 4.0;
    wall["sz"] = 1.0;
    const auto elements = Build(json::array({wall, WorldTestHost::At(WorldTestHost::sMud, 20)}));
    // Enter is not called in this test: scale, layer, trigger flag and drag must be in place from
    // Build alone.
    EXPECT_EQ(elements[0]->transform().localScale(), Vec3(2, 4, 1));
    EXPECT_EQ(elements[0]->object().layer(), GameWorldUtils::Layer_Obstacle);
    EXPECT_TRUE(elements[0]->GetComponent<Collider>()->isTrigger());
    const auto* mud = dynamic_cast<MapElementSlowZone*>(elements[1]);
    ASSERT_NE(mud, nullptr);
    EXPECT_FLOAT_EQ(mud->drag, 2.0f);
    EXPECT_EQ(mud->TriggerSoundKey, "1002");
    EXPECT_FLOAT_EQ(mud->refz(), 999999.0f);
}

}  // namespace
