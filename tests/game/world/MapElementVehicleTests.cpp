/*
 * Checks cars on the road: reading their heading, fitting the root box, driving and braking,
 * bursting into debris when a motorcycle hits them, and keeping to a branch where the road forks.
 * One fixture lays a single straight piece, the other four pieces end to end; both register the
 * car template in their constructor, before a map that names it is read. Tests then call Enter and
 * either run frames for driving or pass a handmade contact to OnCollisionEnter for a crash. Debris
 * is moved out of the car, so it can still be examined after the car is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WorldTestHost.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/world/MapElementVehicle.h"
#include "game/world/VehicleDebrisLaunch.h"

namespace {
using json = nlohmann::json;

constexpr const char* sCar = "Entities/MapElement/Vehicle/testcar";

// Writes a template node with a mesh and a renderer. The extra components follow those two; left
// empty, the part has no collider of its own.
json Part(const std::string& name, const char* mesh, const json& position, const json& scale,
          json extra = json::array()) {
    json components = {{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}},
                       {{"type", "MeshRenderer"}, {"fields", {{"materials", {"Materials/WeaponMetal"}}}}}};
    for (const json& c : extra)
        components.push_back(c);
    return {{"name", name},
            {"transform", {{"position", position}, {"scale", scale}}},
            {"components", components}};
}

// A car 2 wide and 4 long: a cube body (hulled debris), a sphere roof (boxed debris), a bumper with
// its own hull (drops in place), lights and helper nodes that are never body parts, and a renderer
// without a mesh.
json CarTemplate(float maxVelocity) {
    // A tetrahedron: four corners and four faces, 12 indices. It gives the bumper a convex
    // collider before the car is ever activated.
    const json hull = {{"type", "MeshCollider"},
                       {"fields",
                        {{"vertices", {{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0, 0.5, 0}, {0, -0.5, 0.5}}},
                         {"indices", {0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3}},
                         {"convex", true}}}};
    // The nodes that must not count stand clear of the body, at z -4, 5 and 6, so a box that took
    // in any of them would be clearly longer.
    return {
        {"name", "testcar"},
        {"layer", GameWorldUtils::Layer_Vehicle},
        {"components",
         {{{"type", "MapElementVehicle"}, {"fields", {{"MaxVelocity", maxVelocity}}}},
          {{"type", "RigidBody"}, {"fields", {{"mass", 800}}}},
          {{"type", "BoxCollider"}}}},
        {"children",
         {Part("Body", "Cube", {0, 0.5, 0}, {2, 1, 4}),
          Part("Roof", "Sphere", {0, 1.2, 0}, {1.5, 0.5, 2}),
          Part("Bumper", "Cube", {0, 0.3, 2.1}, {1.8, 0.3, 0.2}, json::array({hull})),
          Part("TailLight", "Cube", {0, 0.5, -4}, {0.3, 0.3, 0.3}),
          Part("BodyCOLLIDER", "Cube", {0, 0.5, 6}, {1, 1, 1}),
          // A renderer with nothing to draw: its box is degenerate, so it gets no collider.
          {{"name", "Decal"},
           {"transform", {{"position", {0, 0.5, 0}}}},
           {"components", {{{"type", "MeshRenderer"}}}}},
          {{"name", "frontlights"}, {"children", {Part("Lamp", "Cube", {0.6, 0.5, 5}, {0.2, 0.2, 0.2})}}}}}};
}

// The heading stays an int, so JSON stores it as an integer, the only number type the reader
// accepts for it.
json Car(float z, float x = 0, int ry = 0, const char* path = sCar) {
    return {{"path", path}, {"px", double(x)}, {"pz", double(z)}, {"ry", ry}};
}

class Vehicles : public ::testing::Test {
protected:
    Vehicles() {
        // The two templates differ in top speed alone; 0 makes the parked car.
        host.Add(sCar, CarTemplate(2));
        host.Add("Entities/MapElement/Vehicle/parked", CarTemplate(0));
    }
    // An element that is not a vehicle comes back as null instead of being skipped, so indices
    // still match the JSON list.
    std::vector<MapElementVehicle*> Build(json elements, int length = 40) {
        host.map->Serialize(
            WorldTestHost::Document(
                json::array({WorldTestHost::Segment(
                    length == 40 ? WorldTestHost::sRoad40 : WorldTestHost::sRoad20, 0, length)}),
                std::move(elements)),
            false);
        std::vector<MapElementVehicle*> out;
        for (const auto& e : host.map->mapElements())
            out.push_back(dynamic_cast<MapElementVehicle*>(e.Get()));
        return out;
    }
    // A box standing on the road, on the given layer, its centre at (x, 1, z).
    SceneObject* Block(float z, int layer = 0, bool trigger = false, float x = 0) {
        SceneObject* block = host.world.CreateObject("Block");
        block->setLayer(layer);
        block->transform().setPosition(Vec3(x, 1, z));
        block->AddComponent<BoxCollider>()->setIsTrigger(trigger);
        // Hands the new position to the physics scene at once, so that a car's cast finds the box
        // in the very next frame.
        Physics::SyncTransforms();
        return block;
    }
    // A moving body on the Motor layer, as a motorcycle is.
    RigidBody* Bike(const Vec3& at, const Vec3& velocity) {
        SceneObject* bike = host.world.CreateObject("Bike");
        bike->setLayer(GameWorldUtils::Layer_Motor);
        bike->transform().setPosition(at);
        bike->AddComponent<BoxCollider>();
        RigidBody* body = bike->AddComponent<RigidBody>();
        // Without gravity the bike keeps the given velocity and height until a test hands it to
        // the car.
        body->setUseGravity(false);
        body->setVelocity(velocity);
        return body;
    }
    // Describes the contact as the car would receive it: the other side's collider, body, layer
    // and its velocity at the time of the call. The points may be left out where a test does not
    // look at launch directions.
    static Collision ContactFrom(RigidBody& body, std::initializer_list<ContactPoint> points = {}) {
        Collision c;
        c.Set(body.GetComponent<Collider>(), &body, body.object().layer(), body.velocity());
        for (const ContactPoint& p : points)
            c.AddContact(p);
        return c;
    }

    WorldTestHost host;
};

}  // namespace

TEST_F(Vehicles, ReadsAStrictHeadingAndWritesItBack) {
    MapElementVehicle* car = Build(json::array({Car(10, 1, 180)}))[0];
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->DrivesAgainstRoad());
    EXPECT_EQ(car->ToJson()["ry"], 180);
    json bad = Car(10);
    // A whole number, but stored as a float, which is enough to be refused.
    bad["ry"] = 90.0;
    EXPECT_THROW(Build(json::array({bad})), std::invalid_argument) << "ry must be an integer";
}

TEST_F(Vehicles, EnterFitsTheRootBoxToTheBodyPartsOnly) {
    MapElementVehicle* car = Build(json::array({Car(10)}))[0];
    // The fitting happens in Enter, so the box must not be read before it.
    car->Enter();
    const BoxCollider* box = car->GetComponent<BoxCollider>();
    // Body, roof and bumper count; the tail light (z -4), the helper (z 6) and the lamps do not.
    EXPECT_NEAR(box->size().x, 2.0f, 1e-3f);
    // The body covers z -2..2 and the bumper 2.0..2.2, together -2..2.2: 4.2 long with its centre
    // at 0.1.
    EXPECT_NEAR(box->size().z, 4.2f, 1e-3f);
    EXPECT_NEAR(box->center().z, 0.1f, 1e-3f);
    // Against the box's half sizes of 1.0 and 2.1, the expected cast box is 0.05 larger in x and
    // 0.05 smaller in z.
    EXPECT_NEAR(car->boxCastSize().x, 1.05f, 1e-3f);
    EXPECT_NEAR(car->boxCastSize().z, 2.05f, 1e-3f);
    EXPECT_FALSE(car->object().transform().Find("Bumper")->object().GetComponent<Collider>()->enabled())
        << "the parts stop colliding on their own";
}

TEST_F(Vehicles, DrivesSmoothlyStopsForWhatIsAheadAndResumes) {
    // Three lanes: a free car, one behind a wall, one behind a road edge on the Boundary layer, and
    // one behind a walker's trigger.
    const auto cars = Build(json::array({Car(2, -4.5f), Car(2, -1.5f), Car(2, 1.5f), Car(2, 4.5f)}));
    for (MapElementVehicle* car : cars)
        car->Enter();
    SceneObject* wall = Block(9, 0, false, -1.5f);
    Block(9, GameWorldUtils::Layer_Boundary, false, 1.5f);
    Block(9, GameWorldUtils::Layer_Walker, true, 4.5f);

    host.Frames(1);
    // Each frame closes dt of the gap to the top speed: from rest the gap is 2, so the first frame
    // adds 2 / 60, about 0.033.
    EXPECT_NEAR(cars[0]->currentVelocity().z, 2.0f / 60, 1e-3f) << "a frame's share of the gap";
    // Brings the total to 300 frames, 5 s. The remaining gap shrinks by 59/60 each frame and ends
    // near 0.013, within the tolerance of 0.02.
    host.Frames(299);
    EXPECT_NEAR(cars[0]->currentVelocity().z, 2.0f, 0.02f);
    EXPECT_NEAR(cars[1]->currentVelocity().z, 0.0f, 1e-3f) << "a wall ahead stops it";
    EXPECT_NEAR(cars[2]->currentVelocity().z, 2.0f, 0.02f) << "road edges never block";
    EXPECT_NEAR(cars[3]->currentVelocity().z, 0.0f, 1e-3f) << "a pedestrian's trigger blocks";

    // Braking is twice as quick as speeding up: from 2 m/s, one frame blocked loses 2 * dt of the gap.
    host.world.DestroyImmediate(wall);
    // Starting again from rest, 120 frames close about 87 percent of the gap, which gives roughly
    // 1.73, above the 1.5 asked for.
    host.Frames(120);
    const float v = cars[1]->currentVelocity().z;
    EXPECT_GT(v, 1.5f) << "resumes once the way is clear";
    // Placed from the car's present position, because it has moved on since the wall went. At 5
    // ahead of the centre, the block lies beyond the front end at 2.2.
    Block(cars[1]->transform().position().z + 5, 0, false, -1.5f);
    host.Frames(1);
    EXPECT_NEAR(cars[1]->currentVelocity().z, v - v * 2.0f / 60, 1e-3f);
}

TEST_F(Vehicles, AParkedCarRestsAndKeepsItsHeading) {
    MapElementVehicle* car = Build(json::array({Car(10, 0, 0, "Entities/MapElement/Vehicle/parked")}))[0];
    car->Enter();
    // Turned after Enter, so the heading has to be restored by the driving code. With a top speed
    // of 0, this also shows that steering back does not depend on moving.
    car->transform().setRotation(Quat::FromEuler(0, 30, 0));
    host.Frames(60);
    EXPECT_NEAR(car->currentVelocity().Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 0.0f, 0.01f) << "turned back to the file's heading";
}

TEST_F(Vehicles, ARammedCarShattersOnceIntoGreyDebris) {
    MapElementVehicle* car = Build(json::array({Car(10)}))[0];
    car->Enter();
    RigidBody* bike = Bike(Vec3(0, 0.5f, 6), Vec3(0, 0, 40));
    RigidBody* otherBike = Bike(Vec3(1, 0.5f, 6), Vec3(0, 0, 3));
    // Tells whether the car still exists: it turns false once the car is removed, whereas the raw
    // pointer would then dangle.
    Ref<MapElementVehicle> alive(car);
    int events = 0;
    const EventToken token =
        MapElementVehicle::onBeStriked.Add([&](MapElementVehicle& struck, const Collision& c) {
            ++events;
            EXPECT_EQ(&struck, alive.Get()) << "the car still exists during the event";
            EXPECT_EQ(c.rigidBody(), bike);
        });

    // Something that is not a motorcycle only bumps it.
    SceneObject* crate = Block(20);
    // The crate has a body as well but is on layer 0, not the Motor layer, so the contact must not
    // break the car.
    RigidBody* crateBody = crate->AddComponent<RigidBody>();
    car->OnCollisionEnter(ContactFrom(*crateBody));
    EXPECT_TRUE(car->isRunning);

    // The point is at the back of the body, which is centred at z 10 and reaches back to 8, with
    // the normal along the bike's travel.
    car->OnCollisionEnter(ContactFrom(*bike, {{Vec3(0, 0.5f, 8), Vec3(0, 0, 1), 0}}));
    car->OnCollisionEnter(ContactFrom(*otherBike));
    EXPECT_EQ(events, 1) << "a second contact before the car is removed does nothing";
    EXPECT_FALSE(car->transform().Find("frontlights")->object().activeSelf());

    // Breaking up moves the pieces from the car to its parent, so they are looked up there and
    // survive the car's removal.
    Transform* node = car->transform().parent();
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->Find("baozha"), nullptr) << "the explosion moves under the car's parent";
    Transform* body = node->Find("Body");
    Transform* roof = node->Find("Roof");
    Transform* bumper = node->Find("Bumper");
    ASSERT_TRUE(body && roof && bumper);
    EXPECT_EQ(node->Find("TailLight"), nullptr) << "lights stay with the car";
    EXPECT_EQ(node->Find("BodyCOLLIDER"), nullptr);
    EXPECT_EQ(node->Find("Decal"), nullptr) << "no collider, so no debris: it goes with the car";
    EXPECT_EQ(car->transform().Find("Decal")->object().GetComponent<Collider>(), nullptr);
    for (Transform* piece : {body, roof, bumper}) {
        const RigidBody* rb = piece->object().GetComponent<RigidBody>();
        // An ASSERT, since the checks below read the body of each piece. The parts had none in the
        // template; it is added when the car breaks.
        ASSERT_NE(rb, nullptr);
        EXPECT_FLOAT_EQ(rb->mass(), 16.0f);
        EXPECT_FLOAT_EQ(rb->drag(), 0.3f);
        EXPECT_EQ(rb->collisionDetection(), CollisionDetection::Continuous);
        const Color c = piece->object().GetComponent<MeshRenderer>()->sharedMaterial()->color();
        EXPECT_NEAR(c.r, 0.45f, 1e-4f);
    }
    EXPECT_NE(dynamic_cast<MeshCollider*>(body->object().GetComponent<Collider>()), nullptr)
        << "a cube hulls";
    EXPECT_NE(dynamic_cast<BoxCollider*>(roof->object().GetComponent<Collider>()), nullptr)
        << "a sphere has too many vertices to hull";
    EXPECT_EQ(bumper->object().GetComponent<VehicleDebrisLaunch>(), nullptr) << "its own hull: not launched";

    // The bike is fast: its speed is capped at 26, and with the lift and the push away, the launch
    // stays within 28.
    const VehicleDebrisLaunch* launch = body->object().GetComponent<VehicleDebrisLaunch>();
    ASSERT_NE(launch, nullptr);
    EXPECT_LE(launch->velocity.Magnitude(), 28.0f + 1e-3f);
    EXPECT_GT(launch->velocity.z, 15.0f);

    host.Frames(1);
    // Up to here the struck car was still there, which is why the second contact above could reach
    // it.
    EXPECT_FALSE(alive) << "removed at the end of the frame";
    host.Frames(1);  // a frame of 1/60 s may hold no physics step
    // The piece hangs under the car's former parent, so this pointer is still good although the
    // car is gone.
    EXPECT_EQ(body->object().GetComponent<VehicleDebrisLaunch>(), nullptr) << "gone after its physics step";
    MapElementVehicle::onBeStriked.Remove(token);
}

TEST_F(Vehicles, DebrisLaunchFollowsTheStriker) {
    // The contact point sits at each body piece's centre, so the push away falls back to the normal.
    const auto cars = Build(json::array({Car(10, -3), Car(10, 3)}));
    struct Case {
        const char* why;
        Vec3 bikeVelocity;
        float expectedZ;  // 0.8 times the base speed, plus 5 pushed away
    };
    // The slow case ignores the bike's 3 and takes 14 along the normal: 0.8 * 14 + 5 = 16.2. The
    // fast one takes 26 instead of 40: 0.8 * 26 + 5 = 25.8.
    const Case cases[] = {
        {"a slow striker: the normal times 14", Vec3(0, 0, 3), 0.8f * 14 + 5},
        {"a fast one is capped at 26", Vec3(0, 0, 40), 0.8f * 26 + 5},
    };
    // Case and car are paired by index; each case needs a car of its own, since a car breaks only
    // once.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].why);
        MapElementVehicle* car = cars[i];
        car->Enter();
        Transform* piece = car->transform().Find("Body");
        // Read before the contact, because the impact lifts the piece and the last check needs the
        // old height.
        const Vec3 at = piece->position();
        RigidBody* bike = Bike(at - Vec3(0, 0, 4), cases[i].bikeVelocity);
        car->OnCollisionEnter(ContactFrom(*bike, {{at, Vec3(0, 0, 1), 0}}));
        // The piece has left the car by now, but it is the same object, so the pointer taken
        // earlier still serves.
        const auto* launch = piece->object().GetComponent<VehicleDebrisLaunch>();
        ASSERT_NE(launch, nullptr);
        EXPECT_NEAR(launch->velocity.x, 0, 1e-3f);
        EXPECT_NEAR(launch->velocity.z, cases[i].expectedZ, 1e-3f);
        // The upward part is 6 in both cases; it does not grow with the striker's speed.
        EXPECT_NEAR(launch->velocity.y, 6, 1e-3f);
        EXPECT_NEAR(piece->position().y, at.y + 0.2f, 1e-4f) << "raised before the launch";
    }
}

namespace {

// The fork of the placement tests: a straight piece over z 0..60, then pieces 4, 9 and 10.
class ForkVehicles : public ::testing::Test {
protected:
    // All four road pieces and the car must be registered before Open, which builds the map from
    // their paths.
    ForkVehicles() {
        host.Add(sCar, CarTemplate(2));
        for (const char* id : {"02", "04", "09", "10"})
            host.Add(Piece(id), WorldTestHost::Road(std::string("map") + id, 60, 60));
    }
    // Used both to register a piece and to name it in a segment, so the two paths cannot drift
    // apart.
    static std::string Piece(const char* id) { return std::string("Entities/Map/Segments/theme30/map") + id; }
    // Lays the pieces at z 0, 60, 120 and 180, so the road ends at 240. The opening is the
    // distance built at once: the default of 1000 covers the whole road, while a smaller one
    // leaves later pieces, and the cars on them, waiting.
    std::vector<MapElementVehicle*> Open(json elements, float opening = 1000) {
        json segments = json::array();
        int z = 0;
        for (const char* id : {"02", "04", "09", "10"}) {
            segments.push_back(WorldTestHost::Segment(Piece(id), z, 60));
            z += 60;
        }
        host.Level(WorldTestHost::Document(segments, std::move(elements)));
        host.map->BuildOpening(WorldTestHost::sLevel, opening);
        std::vector<MapElementVehicle*> out;
        for (const auto& e : host.map->mapElements())
            out.push_back(dynamic_cast<MapElementVehicle*>(e.Get()));
        return out;
    }
    // Samples the chosen branch at the car's present position, so it has to be called again after
    // the car has moved. A failed lookup is reported as a test failure, but the sample is still
    // returned.
    Theme30Route::Sample Branch(const MapElementVehicle& car, bool inner) {
        Theme30Route::Sample s;
        EXPECT_TRUE(Theme30Route::TrySample(host.map.Get(), car.transform().position(), inner, s));
        return s;
    }

    WorldTestHost host;
};

}  // namespace

TEST_F(ForkVehicles, CarsKeepTheirBranchAndHeadingThroughTheFork) {
    // Mid-fork the branches are apart: bound there, a car keeps its branch. At the fork's start
    // they still meet, and the choice stays open.
    const auto cars = Open(json::array({Car(70, 1), Car(150, -1), Car(160, 1), Car(200, 1, 180)}));
    // At z 70 the car is 10 into the second piece, where the branches still meet. The cars at 150
    // and 160 are on the third, and there x -1 binds to the inner branch and x 1 to the other.
    EXPECT_FALSE(cars[0]->forkCommitted());
    EXPECT_TRUE(cars[1]->roadInner());
    EXPECT_TRUE(cars[1]->forkCommitted());
    EXPECT_FALSE(cars[2]->roadInner());
    EXPECT_EQ(cars[3]->ToJson()["ry"], 180) << "the file's heading, not the branch's";
    const float againstZ = cars[3]->transform().position().z;
    for (MapElementVehicle* car : cars)
        car->Enter();
    // Checked once a second over four seconds, so a car that leaves its branch midway and returns
    // is more likely to be caught than by one check at the end.
    for (int second = 0; second < 4; ++second) {
        host.Frames(60);
        for (MapElementVehicle* car : {cars[1], cars[2]}) {
            const Theme30Route::Sample s = Branch(*car, car->roadInner());
            EXPECT_LT(std::fabs(car->transform().position().x - s.center), s.halfWidth)
                << "inside its branch";
            const Vec3 f = car->transform().forward();
            // Sideways over forward is the change of x per unit of z, the same measure as the
            // slope: a forward of (0.1, 0, 1) gives 0.1.
            EXPECT_NEAR(f.x / f.z, s.slope, 0.02f) << "turned to the branch";
        }
    }
    // Closing in on 2 m/s from rest, a car covers about 6 in four seconds, so 5 leaves a little
    // room.
    EXPECT_LT(cars[3]->transform().position().z, againstZ - 5) << "ry 180 drives towards -z";
    EXPECT_LT(cars[3]->transform().forward().z, 0);
}

TEST_F(ForkVehicles, AStoppedCarStillSteersToItsLaneAtUpToSixPerSecond) {
    MapElementVehicle* car = Open(json::array({Car(150, -1)}))[0];
    car->Enter();
    // Push it off its lane and block the way: it keeps no forward speed but steers back.
    const Theme30Route::Sample s = Branch(*car, true);
    // The sample above was taken before this push, so its centre still marks the lane the car has
    // to return to.
    car->transform().setPosition(car->transform().position() + Vec3(1.5f, 0, 0));
    SceneObject* wall = host.world.CreateObject("Wall");
    wall->transform().setPosition(car->transform().position() + Vec3(0, 1, 5));
    // The wall is 6 wide, 3 to either side of the car, so it goes on blocking while the car steers
    // 1.5 sideways.
    wall->AddComponent<BoxCollider>()->setSize(Vec3(6, 2, 0.5f));
    Physics::SyncTransforms();
    host.Frames(1);
    // The car is 1.5 off its lane: -1.5 * 16 = -24, which the clamp holds at -6.
    EXPECT_NEAR(car->currentVelocity().x, -6.0f, 0.5f) << "(target - x) * 16, clamped to 6";
    host.Frames(60);
    EXPECT_NEAR(car->currentVelocity().z, 0, 0.3f);
    EXPECT_LT(std::fabs(car->transform().position().x - s.center), 1.6f);
}

TEST_F(ForkVehicles, ACarBeyondTheBuiltRoadLearnsItsBranchWhenItsPieceSpawns) {
    class Builder : public Component {
    public:
        // The map is taken by value, so the reference lives in the routine's own frame and remains
        // valid while the routine is suspended.
        Routine Run(Ref<GameWorldMap> map) { co_await map->BuildRemaining(); }
    };
    // Only the first 100 of the road is built, while the car at z 200 belongs to the piece that
    // starts at 180. It is already in the list, but its binding has to wait.
    MapElementVehicle* car = Open(json::array({Car(200, -1)}), 100)[0];
    EXPECT_EQ(host.map->pendingTheme30Binds(), 1u);
    EXPECT_FALSE(car->roadInner()) << "not bound yet";
    // The routine runs on a component, so the test needs an object in the world to carry it.
    Builder* builder = host.world.CreateObject("Builder")->AddComponent<Builder>();
    builder->StartRoutine(builder->Run(host.map));
    // Gives the routine a few frames to spawn the remaining pieces; binding the waiting car is
    // part of that.
    host.Frames(3);
    EXPECT_EQ(host.map->pendingTheme30Binds(), 0u);
    EXPECT_TRUE(car->roadInner());
    EXPECT_TRUE(car->forkCommitted());
}
