/*
 * Rides a bike through two real levels and checks how traffic, pedestrians, signs and road
 * branches behave over many frames. Build must run first: it loads the tables, builds the map,
 * creates the rider and steps frames until the remaining elements exist. The plain level is one
 * continuous ride in which z only grows, so its stages depend on their order. The forked level is
 * checked standing still first and then with its cars moving.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WorldTestHost.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/MapElementDeadlyObstacle.h"
#include "game/world/MapElementObstacle.h"
#include "game/world/MapElementSlowZone.h"
#include "game/world/MapElementVehicle.h"
#include "game/world/MapElementWalker.h"
#include "game/world/Theme30RoadPlacement.h"
#include "game/world/Theme30Route.h"
#include "support/LogCapture.h"

// The shipped plain and forked levels, built and ridden headless on the real assets.
namespace {

// A routine needs a component to run on; this one awaits the rest of the map and raises a flag
// that the fixture polls.
class Builder : public Component {
public:
    bool built = false;
    Routine Build(Ref<GameWorldMap> map) {
        co_await map->BuildRemaining();
        built = true;
    }
};

// Counts the bike's contacts with deadly obstacles.
class DeadlyContacts : public Component {
public:
    int count = 0;
    void OnCollisionEnter(const Collision& c) override {
        // The collider can be null. It may also sit on a child of the obstacle, hence the search
        // through the parents.
        if (SceneObject* o = c.collider() ? &c.collider()->object() : nullptr)
            if (o->GetComponentInParent<MapElementDeadlyObstacle>(true)) ++count;
    }
};

class TrafficFlow : public ::testing::Test {
protected:
    void Build(const char* level) {
        // The tables have to be loaded before the first motorcycle row is read below.
        ConfigManager::Initialize();
        GameWorldMap& map = *host.map;
        map.BuildOpening(level, 120);
        rider = MotorcycleHost::Create(MotorcycleTemplate::Dic()[0], 0, &map, "", false, Vec3(0, 0, 0));
        map.SortPlayerRank();
        Builder* builder = host.world.CreateObject("Builder")->AddComponent<Builder>();
        builder->StartRoutine(builder->Build(host.map));
        // The limit of 600 frames, ten seconds at 60 per second, turns a build that never finishes
        // into a failed assertion instead of a hang.
        for (int i = 0; i < 600 && !builder->built; ++i)
            host.Frames(1);
        ASSERT_TRUE(map.elementsReady());
    }
    // Keeps the map's order, which the tests rely on when they index the result. An element
    // already gone reads as null, and dynamic_cast of null gives null, so it is left out.
    template <class T> std::vector<T*> Elements() {
        std::vector<T*> out;
        for (const auto& e : host.map->mapElements())
            if (auto* t = dynamic_cast<T*>(e.Get())) out.push_back(t);
        return out;
    }
    // Rides the bike at (x, z) with the given speed along +z for one frame.
    void Ride(float x, float& z, float speed) {
        // One frame is 1/60 s, so speed 12 moves the bike 0.2. z belongs to the caller, whose
        // loops advance through it.
        z += speed / 60.0f;
        rider->transform().setPosition(Vec3(x, 0, z));
        // Setting the position alone would give a contact no impact speed.
        rider->body()->setVelocity(Vec3(0, 0, speed));
        host.Frames(1);
    }

    WorldTestHost host;
    MotorcycleHost* rider = nullptr;
};

}  // namespace

TEST_F(TrafficFlow, ThePlainLevelsCarsPedestriansAndDeadlySigns) {
    LogCapture log;
    Build("Maps/Level_1");
    const auto cars = Elements<MapElementVehicle>();
    const auto walkers = Elements<MapElementWalker>();
    ASSERT_EQ(cars.size(), 4u);
    ASSERT_EQ(walkers.size(), 2u);
    // Held as Ref because cars and walkers can be destroyed during the ride; a Ref then tests
    // false where a raw pointer would dangle.
    Ref<MapElementVehicle> rammed(cars[0]), waiting(cars[3]);
    Ref<MapElementWalker> crossing(walkers[0]), ahead(walkers[1]);
    int carEvents = 0, walkerEvents = 0;
    bool carAliveDuringEvent = false;
    const EventToken carToken =
        MapElementVehicle::onBeStriked.Add([&](MapElementVehicle& car, const Collision&) {
            ++carEvents;
            // The Ref still matches the car inside the handler, so listeners may use the car
            // before it is destroyed.
            carAliveDuringEvent = Ref<MapElementVehicle>(&car) == rammed;
        });
    const EventToken walkerToken =
        MapElementWalker::onBeStriked.Add([&](MapElementWalker&, Collider&) { ++walkerEvents; });
    host.map->Play();

    // Ram the first car from behind.
    float z = 0;
    // Fetched before the crash, because the body can no longer be found through the car once that
    // is gone.
    Ref<SceneObject> piece(&rammed->transform().Find("Body")->object());
    // Steers to the car's own x each frame for a hit from straight behind, and gives up at z 80.
    while (rammed && z < 80)
        Ride(rammed ? rammed->transform().position().x : 0, z, 12);
    EXPECT_FALSE(rammed) << "gone at the end of the frame it was rammed";
    EXPECT_EQ(carEvents, 1);
    EXPECT_TRUE(carAliveDuringEvent);
    ASSERT_TRUE(piece);
    const Vec3 at = piece->transform().position();
    host.Frames(10);
    EXPECT_GT((piece->transform().position() - at).Magnitude(), 1.0f) << "its pieces fly";

    // Stand short of the pedestrians: the car behind the one ahead waits while it stays in its lane.
    while (z < 110)
        Ride(-4.5f, z, 12);
    // 240 frames at speed 0 give the traffic four seconds to settle.
    for (int i = 0; i < 240; ++i)
        Ride(-4.5f, z, 0);
    ASSERT_TRUE(waiting && ahead);
    EXPECT_LT(waiting->currentVelocity().Magnitude(), 0.2f);
    EXPECT_LT(waiting->transform().position().z, ahead->transform().position().z - 2.0f);
    EXPECT_NEAR(ahead->transform().position().x, 2.0f, 1.0f);

    // A square hit on the crossing pedestrian throws it and slows the bike.
    ASSERT_TRUE(crossing);
    // The pedestrian keeps walking, so its x is read anew each frame. The loop ends on the first
    // hit, before another placement could restore the speed to 12 and hide the loss.
    while (walkerEvents == 0 && z < 135) {
        const float x = crossing->transform().position().x;
        z += 12.0f / 60;
        rider->transform().setPosition(Vec3(x, 0, z));
        rider->body()->setVelocity(Vec3(0, 0, 12));
        host.Frames(1);
    }
    EXPECT_EQ(walkerEvents, 1);
    EXPECT_NE(crossing->thrownBody(), nullptr);
    EXPECT_LT(rider->body()->velocity().z, 11.0f) << "the striker loses its share of speed";

    // Through the first sign's gap untouched, then into the next one's kept side.
    ASSERT_GE(MapElementDeadlyObstacle::all.size(), 2u);
    MapElementDeadlyObstacle* sign = nullptr;
    MapElementDeadlyObstacle* barrier = nullptr;
    for (const auto& d : MapElementDeadlyObstacle::all) {
        // Signs are picked by their z in the level, within 1 of 196 and 250, so the order of the
        // shared list does not matter.
        const float dz = d->transform().position().z;
        if (std::fabs(dz - 196) < 1) sign = d.Get();
        if (std::fabs(dz - 250) < 1) barrier = d.Get();
    }
    ASSERT_TRUE(sign && barrier);
    const Vec3 gap = sign->gapPosition();
    EXPECT_FALSE(sign->IsInDanger(gap));
    // A ratio of 0.1 across the sign lies on its solid side, the counterpart to the gap tested
    // above.
    EXPECT_TRUE(sign->IsInDanger(sign->transform().TransformPoint(Vec3(sign->FromRatio(0.1f), 1, 0))));
    // Added only now, so contacts from the earlier part of the ride are not counted.
    DeadlyContacts* contacts = rider->object().AddComponent<DeadlyContacts>();
    while (z < 205)
        Ride(gap.x, z, 12);
    EXPECT_EQ(contacts->count, 0) << "the gap lets the bike through";
    const Vec3 kept = barrier->transform().TransformPoint(Vec3(barrier->FromRatio(0.1f), 0, 0));
    while (z < 255)
        Ride(kept.x, z, 12);
    // At least one, since the bike is placed anew each frame and can touch the sign repeatedly.
    EXPECT_GE(contacts->count, 1) << "the kept side is solid";

    // The events are static and the handlers refer to locals of this test, so they must be removed
    // before it returns.
    MapElementVehicle::onBeStriked.Remove(carToken);
    MapElementWalker::onBeStriked.Remove(walkerToken);
    // The capture began before Build, so this covers errors from building as well as riding.
    for (const auto& line : log.lines())
        EXPECT_LT(int(line.level), int(LogLevel::Error)) << line.text;
}

TEST_F(TrafficFlow, OnTheForkedLevelEveryElementStandsOnItsBranch) {
    Build("Maps/Level_10");
    GameWorldMap* map = host.map.Get();
    EXPECT_EQ(map->pendingTheme30Binds(), 0u);
    int checked = 0;
    for (const auto& ref : map->mapElements()) {
        MapElement* e = ref.Get();
        if (!e || !(dynamic_cast<MapElementVehicle*>(e) || dynamic_cast<MapElementWalker*>(e) ||
                    dynamic_cast<MapElementObstacle*>(e) || dynamic_cast<MapElementSlowZone*>(e)))
            continue;
        // The footprint's centre is used for the lookup and the comparison, not the object's own
        // position.
        const Bounds f = Theme30RoadPlacement::Footprint(*e);
        const bool inner = Theme30Route::NearestBranch(map, f.center);
        Theme30Route::Sample s;
        ASSERT_TRUE(Theme30Route::TrySample(map, f.center, inner, s)) << e->object().name();
        // Centred within the branch as far as its width allows (a slow zone may be wider).
        const float room = Maths::Max(0.0f, s.halfWidth - f.extents.x);
        EXPECT_LE(std::fabs(f.center.x - s.center), room + 0.05f)
            << e->object().name() << " at z " << f.center.z;
        ++checked;
    }
    // Keeps the loop from passing because it skipped nearly everything.
    EXPECT_GE(checked, 9);

    // Bound cars follow their branch through the fork for a few seconds.
    const auto cars = Elements<MapElementVehicle>();
    for (MapElementVehicle* car : cars)
        car->Enter();
    for (int second = 0; second < 4; ++second) {
        host.Frames(60);
        for (MapElementVehicle* car : cars) {
            Theme30Route::Sample s;
            // Uses the branch the car is bound to, not the nearest one, so a car that strays onto
            // the other branch fails. Cars that are off the road are skipped.
            if (!Theme30Route::TrySample(map, car->transform().position(), car->roadInner(), s)) continue;
            EXPECT_LT(std::fabs(car->transform().position().x - s.center), s.halfWidth)
                << car->object().name() << " at z " << car->transform().position().z;
        }
    }
}
