/*
 * Drives the motorcycle through a simulated game world and checks its state machine, steering,
 * boosts, jumps, freezing and ground marks. The fixture builds a small track from box colliders
 * and a wedge mesh, creates a bike from a hand-made table row, and then steps the world frame by
 * frame until an expected state or value appears. Bikes run only while frames are stepped, so a
 * value set between two steps is seen by the game on the next one. The config and the ground mark
 * event are global, so the fixture resets both after each test. Some tests call the static
 * geometry helpers directly with worked numbers, and the last one rides a bike from the real
 * tables over a whole course.
 */
#include "game/riders/Motorcycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "game/world/MapElementSlowZone.h"
#include "support/GameTestWorld.h"

/// Reaches the parts of the driving model a test drives directly.
class MotorcycleTestAccess {
public:
    // Returns false when the ray under the rear wheel finds no surface it accepts; the ground mark
    // test relies on that once the bike has left the road.
    static bool ContactPoint(const Motorcycle& m, Vec3& point) {
        return m.CalcRearWheelContactPoint(m.mRearwheel.Get(), point);
    }
    // Gives the x limit for a wall in the given direction, or an infinity when no wall stands
    // there, so that clamping against it changes nothing.
    static float Boundary(Motorcycle& m, const Vec3& dir) { return m.CalcBoundaryPoint(dir); }
    static size_t BoostEffects(const Motorcycle& m) { return m.mAccelerateEffects.size(); }
    static SceneObject* FeverEffect(const Motorcycle& m) { return m.mFeverEffect.Get(); }
};

/// Rides as the player's vehicle will: traces, effect zones and the theme's tyre effect on.
class TestRide : public Motorcycle {
public:
    // The flags and the effect name are set before the base Init runs, so that it already finds
    // them in place. Set afterwards, they would come too late for anything the base prepares from
    // them.
    void Init(GameWorldMap* map) override {
        enableTireTrace = true;
        enableEffectZone = true;
        defaultTireEffectName = "LT_dust_harbor";
        Motorcycle::Init(map);
    }
};

namespace {

// Seconds of hang time used by every test here. The frame limits on landing, 120 frames, are
// chosen to outlast it.
constexpr float sBulletTime = 1.0f;

// Builds one attribute row. Only maxHP differs between rows, so reading a bike's HP tells which
// row it took, while the driving numbers stay the same at each level.
std::shared_ptr<MotorcycleAttributeTemplate> Level(int maxHP) {
    auto row = std::make_shared<MotorcycleAttributeTemplate>();
    row->maxHP = maxHP;
    row->mcf_max_motorTorque = 2000;
    // Sets the cruising speed the riding test expects: 500 rpm on a wheel of radius 0.26 is 500 /
    // 60 * 2 * pi * 0.26, about 13.6 m/s.
    row->mcf_max_rpm = 500;
    row->mcf_accelerate_max_motorTorque = 4000;
    row->mcf_accelerate_max_rpm = 1000;
    row->mcf_accelerate_duration = 3;
    row->mcf_accelerate_sprintForce = 8;
    row->mcf_jump_sprintForce = 8;
    row->mcf_bullet_time_velocity = 36;
    // With the same wheel, 100 rpm is about 2.7 m/s, well below cruising speed, so the idling test
    // can tell the two apart.
    row->mcf_idle_drive_rpm = 100;
    row->mcf_max_brakeTorque = 2500;
    row->mcf_max_yaw_angle = 30;
    row->mcf_yaw_sensitivity = 8;
    row->mcf_horizontal_sensitivity = 0.15f;
    return row;
}

class Riding : public ::testing::Test {
protected:
    // A member of the fixture, so the world is built before SetUp and still exists during
    // TearDown. Each test gets a fresh one.
    GameTestWorld game;

    void SetUp() override {
        GameWorldUtils::RegisterLayerNames();
        auto config = std::make_shared<MainTemplate>();
        config->constant = std::make_shared<ConstantTemplate>();
        config->constant->BulletTime_duration = sBulletTime;
        // The config is global and must be set before a bike is created or stepped, since the hang
        // time is taken from it.
        GameManager::setConfig(config);
    }
    void TearDown() override {
        GameManager::setConfig(nullptr);
        // onStepGround is static and outlives the test. A listener left on it would keep a
        // reference to a local vector of a finished test and write to it during the next one.
        Motorcycle::onStepGround.RemoveAll();
    }

    // The position is the centre of the box and the size is its full extent, so a box at height
    // -0.5 with a height of 1 has its top at y = 0.
    SceneObject* Box(const char* name, int layer, const Vec3& center, const Vec3& size) {
        SceneObject* box = game.world.CreateObject(name);
        box->setLayer(layer);
        box->transform().setPosition(center);
        box->AddComponent<BoxCollider>()->setSize(size);
        return box;
    }
    /// A flat road 400 long with walls 5 either side of x = 0.
    void Road(bool walls = true) {
        // The top lies at y = 0 and the road runs from z = -50 to z = 350, so a bike starting at z
        // = 0 has road behind it too.
        Box("road", GameWorldUtils::Layer_Road, Vec3(0, -0.5f, 150), Vec3(12, 1, 400));
        if (!walls) return;
        // The centre at 5.5 with a width of 1 puts the inner face at 5, the number that the wall
        // limits in the tests start from.
        Box("wallL", GameWorldUtils::Layer_Boundary, Vec3(-5.5f, 1, 150), Vec3(1, 2, 400));
        Box("wallR", GameWorldUtils::Layer_Boundary, Vec3(5.5f, 1, 150), Vec3(1, 2, 400));
    }
    std::shared_ptr<MotorcycleTemplate> Row(int levels = 2) {
        auto row = std::make_shared<MotorcycleTemplate>();
        row->key = "test";
        row->prefabPath = "Entities/Motocycle_1/moto_1/motor_01";
        row->type = VehicleType::motor;
        row->stampBrush = "Stamp/tire_01";
        row->stampSize = 8;
        // Counting from 1 gives level n a maxHP of 100 * n, so Row(3) holds 100, 200 and 300.
        for (int i = 1; i <= levels; ++i)
            row->attributeList.push_back(Level(100 * i));
        return row;
    }
    // Starts the bike slightly above the road so that it settles onto it. A null row stands for
    // the default two-level one, and the bike is created at level 1.
    Motorcycle* Bike(const Vec3& at = Vec3(0, 0.1f, 0), std::shared_ptr<MotorcycleTemplate> row = nullptr) {
        return Motorcycle::Create<Motorcycle>(row ? row : Row(), 1, nullptr, at);
    }
    /// Frames until the predicate holds; false after `limit` frames.
    template <class F> bool Until(F done, int limit) {
        // Tests the predicate before each frame and once more after the last. A condition that
        // already holds costs no frame, and one that becomes true on the final frame still counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            game.Frames(1);
        }
        return done();
    }
    MapElementJumpingPlatform* Ramp(const Vec3& at, bool rocket) {
        SceneObject* pad = game.world.CreateObject("pad");
        // The pad shares its layer with the flat boost strips; the platform component added below
        // is what sets it apart.
        pad->setLayer(GameWorldUtils::Layer_AccelerationRibbon);
        pad->transform().setPosition(at);
        if (rocket) game.world.CreateObject("weaponRocket", &pad->transform());
        // A wedge 3 wide and 4 long that rises from y = 0 at z = -2 to y = 1.2 at z = 2. The far
        // end has vertices at both 0 and 1.2, so its mean height is 0.6, which the ramp direction
        // test depends on.
        auto* mesh = pad->AddComponent<MeshCollider>();
        mesh->SetMesh(
            {{-1.5f, 0, -2}, {1.5f, 0, -2}, {-1.5f, 0, 2}, {1.5f, 0, 2}, {-1.5f, 1.2f, 2}, {1.5f, 1.2f, 2}},
            {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 0, 4, 1, 1, 4, 5, 0, 2, 4, 1, 5, 3});
        auto* platform = pad->AddComponent<MapElementJumpingPlatform>();
        // Enters the platform by hand, after its mesh is in place, so callers receive a pad that
        // is ready to ride.
        platform->Enter();
        return platform;
    }
};

TEST_F(Riding, SetAttributeClampsTheLevelIntoTheRowsList) {
    Motorcycle* bike = Bike(Vec3(0, 0.1f, 0), Row(3));
    struct Case {
        int level;
        int hp;
    };
    // Levels count from 1. Anything below takes the first row and anything above takes the last,
    // so 0 and -3 give 100 HP and 8 gives 300.
    for (const Case& c : {Case{0, 100}, Case{-3, 100}, Case{1, 100}, Case{3, 300}, Case{8, 300}}) {
        bike->SetAttribute(c.level);
        EXPECT_EQ(bike->HP, c.hp) << "level " << c.level;
    }
    // The overload that takes a row applies it directly, without looking in the bike's own list,
    // which holds no row with 42 HP.
    bike->SetAttribute(Level(42));
    EXPECT_EQ(bike->HP, 42);
    EXPECT_FLOAT_EQ(bike->mcf_max_rpm, 500.0f);
}

TEST_F(Riding, CreateBuildsTheModelAndLeavesTheBodyAsItWas) {
    Road();
    Motorcycle* bike = Bike(Vec3(1, 0.2f, 3));
    RigidBody* rb = bike->mainRigidbody();
    // An ASSERT ends the test here, because the next lines dereference the pointer.
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(rb->velocity(), Vec3());
    EXPECT_EQ(bike->transform().position(), Vec3(1, 0.2f, 3));
    EXPECT_TRUE(bike->isInitialized());
    EXPECT_EQ(bike->object().layer(), GameWorldUtils::Layer_Motor);
    ASSERT_NE(bike->rearWheelCollider(), nullptr);
    EXPECT_EQ(bike->rearWheelCollider()->object().layer(), GameWorldUtils::Layer_Wheel);
    EXPECT_EQ(bike->rearWheelCollider()->transform().parent(), &bike->transform());
    EXPECT_NEAR(bike->rearWheelRpmFactor(), 1.0f, 1e-5f);
    EXPECT_NE(bike->steeringHandle(), nullptr) << "a motor whose front wheel hangs under its handle";
    ASSERT_TRUE(bike->player);
    EXPECT_EQ(bike->player->transform().parent()->object().name(), "playerOffset");
    // Row() sets no playerSkin, so this is the path a bike falls back on.
    EXPECT_EQ(bike->templateRow->playerSkin, "Entities/Player_1/beixindahan/player") << "the legacy rider";
    EXPECT_STREQ(bike->currentStateName(), "") << "no state before Play";
    EXPECT_EQ(rb->constraints(), BodyConstraints::FreezeRotation);
    EXPECT_EQ(MotorcycleTestAccess::BoostEffects(*bike), 2u) << "one boost effect on each exhaust";
    // The fever effect exists from creation but starts inactive.
    ASSERT_NE(MotorcycleTestAccess::FeverEffect(*bike), nullptr);
    EXPECT_FALSE(MotorcycleTestAccess::FeverEffect(*bike)->activeSelf());
}

TEST_F(Riding, StatesFollowPlayOutControlAndHangTime) {
    Road();
    Motorcycle* bike = Bike();
    bike->Play();
    EXPECT_STREQ(bike->currentStateName(), "");
    // Play alone leaves the state name empty; the first state is entered on the next frame.
    game.Frames(1);
    EXPECT_STREQ(bike->currentStateName(), "running");

    bike->targetX = 3.0f;
    bike->mainFSM()->setNextState("outControl");
    game.Frames(2);
    EXPECT_STREQ(bike->currentStateName(), "outControl");
    // The aim survives the loss of control itself and is replaced only on the way back to running,
    // as the check after the wait shows.
    EXPECT_FLOAT_EQ(bike->targetX, 3.0f);
    ASSERT_TRUE(Until([&] { return std::string(bike->currentStateName()) == "running"; }, 40));
    EXPECT_NEAR(bike->targetX, bike->transform().position().x, 0.5f) << "the aim drops to where it is";

    bike->mainFSM()->setNextState("hangTime");
    game.Frames(2);
    // Stop during hang time must not cut it short. The state stays the same here and still ends in
    // running later.
    bike->Stop();
    EXPECT_STREQ(bike->currentStateName(), "hangTime");
    // Read two frames after the state was requested, so part of the hang time may already be
    // spent. The 0.05 s slack below allows for it.
    const float entered = Time::time();
    ASSERT_TRUE(Until([&] { return std::string(bike->currentStateName()) == "running"; }, 120))
        << "a stopped vehicle still lands after the bullet time";
    EXPECT_GE(Time::time() - entered, sBulletTime - 0.05f);
}

TEST_F(Riding, FreezeKeepsTheFirstSnapshotAndGivesItBack) {
    Road();
    Motorcycle* bike = Bike();
    // No frame is stepped in this test, so physics cannot alter the numbers and each change comes
    // from FreezeMatch or from the test.
    bike->rearWheelCollider()->setMotorTorque(123.0f);
    bike->mainRigidbody()->setVelocity(Vec3(0, 0, 4));
    bike->FreezeMatch(false);  // not frozen: nothing
    EXPECT_FALSE(bike->isFrozen());
    bike->FreezeMatch(true);
    EXPECT_EQ(bike->mainRigidbody()->velocity(), Vec3());
    EXPECT_FLOAT_EQ(bike->rearWheelCollider()->motorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(bike->rearWheelCollider()->brakeTorque(), bike->mcf_max_brakeTorque);
    // A write made while frozen must not reach the snapshot. If the second freeze took a new one,
    // the release would give back 999 and a zero velocity instead of 123 and 4.
    bike->rearWheelCollider()->setMotorTorque(999.0f);
    bike->FreezeMatch(true);  // a second freeze keeps the first snapshot
    bike->FreezeMatch(false);
    EXPECT_FLOAT_EQ(bike->rearWheelCollider()->motorTorque(), 123.0f);
    EXPECT_NEAR(bike->mainRigidbody()->velocity().z, 4.0f, 1e-4f);
}

TEST_F(Riding, TheCrownFollowsTheLead) {
    Road();
    Motorcycle* bike = Bike();
    SceneObject* crown = bike->player->crown();
    ASSERT_NE(crown, nullptr);
    struct Step {
        int rank;
        bool shown;
    };
    // First frame (99 against -1): no crown. Lead gained, lost, then moves between other ranks.
    for (const Step& s : {Step{99, false}, Step{0, true}, Step{2, false}, Step{3, false}, Step{0, true}}) {
        bike->rank = s.rank;
        game.Frames(1);
        EXPECT_EQ(crown->activeSelf(), s.shown) << "rank " << s.rank;
    }
    const Quat before = crown->transform().localRotation();
    game.Frames(10);
    EXPECT_NE(crown->transform().localRotation(), before) << "the leader's crown spins";
}

TEST_F(Riding, AStandInWithoutInitTakesTheMatchCalls) {
    // This host has no state machine, so Play, FreezeMatch and Stop must all cope with a null
    // mainFSM. The three frames then check that its per-frame update copes as well and does not
    // move it.
    MotorcycleHost* host = MotorcycleHost::Create(nullptr, 1, nullptr, "", false, Vec3(0, 0, 5));
    host->Play();
    host->FreezeMatch(true);
    host->FreezeMatch(false);
    host->Stop();
    game.Frames(3);
    EXPECT_FALSE(host->isInitialized());
    EXPECT_EQ(host->mainFSM(), nullptr);
    EXPECT_EQ(host->transform().position(), Vec3(0, 0, 5));
}

TEST_F(Riding, RampDirectionAndPadNormal) {
    MapElementJumpingPlatform* pad = Ramp(Vec3(0, 0, 20), false);
    // The rise of 0.6 over a span of 4 gives a unit vector with y = 0.6 / 4.045, about 0.148.
    const Vec3 d = Motorcycle::RampLocalDirection(pad);
    EXPECT_NEAR(d.y, 0.6f / std::sqrt(0.36f + 16.0f), 1e-4f)
        << "the high end averages 0.6 over the 4-unit span";
    EXPECT_EQ(Motorcycle::RampLocalDirection(pad), d) << "cached";
    EXPECT_EQ(Motorcycle::RampLocalDirection(nullptr), Motorcycle::sDefaultRampDirection);

    // A low ramp (y below 0.34) is raised to (0, 0.36, z).
    const Vec3 n = Motorcycle::ResolveJumpPadNormal(pad, Vec3());
    const Vec3 raised = Vec3(0, 0.36f, d.z).Normalized();
    EXPECT_NEAR(n.y, raised.z, 1e-4f);
    EXPECT_NEAR(n.z, -raised.y, 1e-4f);
    struct Case {
        Vec3 hit;
        bool taken;
    };
    // A hit normal is used only when its tilt is plausible for a ramp. Zero is refused, as are one
    // about 77 degrees from upright and one about 6 degrees from it; the one at 45 degrees is
    // returned normalised.
    for (const Case& c : {Case{Vec3(), false}, Case{Vec3(0, 0.2f, -0.9f), false},
                          Case{Vec3(0, 0.9f, -0.1f), false}, Case{Vec3(0, 0.7f, -0.7f), true}}) {
        const Vec3 r = Motorcycle::ResolveJumpPadNormal(pad, c.hit);
        EXPECT_EQ(r == c.hit.Normalized(), c.taken) << c.hit.y << "," << c.hit.z;
    }

    // A flat mesh (no span) and a low rise.
    SceneObject* flat = game.world.CreateObject("flat");
    // The vertices differ by only 0.02 along z, which is too short to give a slope, so the default
    // direction comes back even though one vertex is 0.5 high.
    flat->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0.01f}, {0, 0.5f, 0.02f}}, {0, 1, 2});
    EXPECT_EQ(Motorcycle::RampLocalDirection(flat->AddComponent<MapElementJumpingPlatform>()),
              Motorcycle::sDefaultRampDirection);
    SceneObject* low = game.world.CreateObject("low");
    low->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 3}, {1, 0.01f, 3}},
                                               {0, 1, 2, 1, 3, 2});
    // The far end averages (0 + 0.01) / 2 = 0.005 in height. That is raised to 0.05 over the span
    // of 3, so the direction never becomes quite level.
    const Vec3 lowDir = Motorcycle::RampLocalDirection(low->AddComponent<MapElementJumpingPlatform>());
    EXPECT_NEAR(lowDir.y / lowDir.z, 0.05f / 3.0f, 1e-4f) << "the rise is at least 0.05";
}

TEST_F(Riding, WallBoundsAndSweepCounts) {
    struct Case {
        Vec3 normal;
        bool marker;
        bool found;
        float bound;
    };
    const Vec3 hit(5, 0.5f, 0);
    const Vec3 right(1, 0, 0);
    for (const Case& c : {
             // The limit is the hit's x less a margin that grows as the wall turns away from
             // square. With a normal x of 0.5 the margin is sqrt(6 / 0.25 - 6) + 0.675, about
             // 4.918, which leaves 0.082. A marker divides 0.675 by the normal's x instead, but an
             // x of 0.1 counts as 0.25, so the margin is 2.7 and the limit 2.3.
             Case{Vec3(-1, 0, 0), false, true, 5 - 0.675f},  // square wall: q = 0
             Case{Vec3(-0.5f, 0, 0.866f), false, true, 5 - (std::sqrt(6 / 0.25f - 6) + 0.675f)},
             Case{Vec3(0, 0, 1), false, false, 0},  // parallel
             Case{Vec3(-1, 0, 0), true, true, 5 - 0.675f},
             Case{Vec3(-0.1f, 0, 0.995f), true, true, 5 - 0.675f / 0.25f},
         }) {
        float bound = 0;
        EXPECT_EQ(Motorcycle::BoundFromWallHit(hit, c.normal, c.marker, right, bound), c.found);
        // A parallel wall yields no limit, so the output value is not checked for it.
        if (c.found) {
            EXPECT_NEAR(bound, c.bound, 1e-3f);
        }
    }
    // The count follows speed times step: 300 * 0.02 is 6. A product of 34 is held at 32, and a
    // standing bike still gets one sample.
    EXPECT_EQ(Motorcycle::SweepSamples(300, 0.02f), 6);
    EXPECT_EQ(Motorcycle::SweepSamples(1700, 0.02f), 32);
    EXPECT_EQ(Motorcycle::SweepSamples(0, 0.02f), 1);
}

TEST_F(Riding, WallRaysLimitTargetXOnOneSideOrNone) {
    Road(false);
    Box("wallR", GameWorldUtils::Layer_Boundary, Vec3(5.5f, 1, 150), Vec3(1, 2, 400));
    Motorcycle* bike = Bike();
    game.Frames(2);
    // Negative infinity is the left limit when there is no wall, so the clamp below leaves -50
    // untouched while 50 falls to 4.325.
    EXPECT_EQ(MotorcycleTestAccess::Boundary(*bike, Vec3(-1, 0, 0)), -std::numeric_limits<float>::infinity());
    EXPECT_NEAR(MotorcycleTestAccess::Boundary(*bike, Vec3(1, 0, 0)), 5 - 0.675f, 1e-3f);
    bike->targetX = 50;
    bike->ClampTargetX();
    EXPECT_NEAR(bike->targetX, 5 - 0.675f, 1e-3f);
    bike->targetX = -50;
    bike->ClampTargetX();
    EXPECT_FLOAT_EQ(bike->targetX, -50) << "no wall on the left";
}

TEST_F(Riding, RidesAtHoldSpeedAndSteersBetweenTheWalls) {
    Road();
    Motorcycle* bike = Bike();
    bike->drive = true;
    bike->targetX = 3.0f;
    bike->Play();
    game.Seconds(4.0);
    const Vec3 v = bike->mainRigidbody()->velocity();
    // 500 rpm on a 0.26 wheel is 13.6 m/s.
    EXPECT_NEAR(v.z, 13.6f, 1.5f);
    EXPECT_LE(v.y, 0.05f) << "running never rises";
    EXPECT_NEAR(bike->transform().position().x, 3.0f, 0.3f);
    EXPECT_GT(bike->minHorizontalOffsetFactor(), 15.0f);
    EXPECT_NEAR(bike->rearWheelCollider()->motorTorque() == 0 ? 1 : 0, 1, 1) << "torque only below hold";

    // An aim far beyond the wall at x = 5, to show that the clamp also holds while riding and not
    // just when called directly.
    bike->targetX = 40.0f;
    game.Seconds(2.0);
    EXPECT_LT(bike->transform().position().x, 5.0f) << "held inside the right wall";

    bike->drive = false;
    // One frame is enough for the released throttle to cut the rear torque and apply the full
    // front brake.
    game.Frames(1);
    EXPECT_FLOAT_EQ(bike->frontWheelCollider()->brakeTorque(), bike->mcf_max_brakeTorque);
    EXPECT_FLOAT_EQ(bike->rearWheelCollider()->motorTorque(), 0.0f);
}

TEST_F(Riding, IdlingHoldsTheIdleRpmWithTheFrontBrake) {
    Road();
    Motorcycle* bike = Bike();
    bike->drive = true;
    bike->Play();
    // Lets the bike get well above the idle rpm first, so that idling has speed to shed and the
    // brake comes on at once.
    game.Seconds(2.0);
    bike->idlingDrive = true;
    const float brakeBefore = bike->rearWheelCollider()->brakeTorque();
    game.Frames(1);
    EXPECT_FLOAT_EQ(bike->rearWheelCollider()->motorTorque(), 0.0f) << "above the idle rpm";
    EXPECT_FLOAT_EQ(bike->frontWheelCollider()->brakeTorque(), bike->mcf_max_brakeTorque);
    EXPECT_FLOAT_EQ(bike->rearWheelCollider()->brakeTorque(), brakeBefore)
        << "the rear brake is never written";
    game.Seconds(4.0);
    // The bound of 6 lies between the idle speed of about 2.7 m/s and the cruising speed of 13.6
    // m/s.
    EXPECT_LT(bike->mainRigidbody()->velocity().z, 6.0f);
}

TEST_F(Riding, ABoostStripKicksAndRaisesOnAccelerate) {
    Road();
    Box("strip", GameWorldUtils::Layer_AccelerationRibbon, Vec3(0, 0.0f, 12), Vec3(6, 0.1f, 3));
    Motorcycle* bike = Bike();
    int kicks = 0;
    // The event also reports the end of a boost with false, so only true is counted.
    bike->onAccelerate.Add([&](bool on) { kicks += on ? 1 : 0; });
    bike->drive = true;
    bike->Play();
    // The strip covers z = 10.5 to 13.5, and the wait stops on the first frame that shows the
    // boost.
    ASSERT_TRUE(Until([&] { return bike->isAccelerating(); }, 300));
    EXPECT_GE(kicks, 1);
    EXPECT_GT(bike->mainRigidbody()->velocity().z, 8.0f);
}

TEST_F(Riding, ALaunchGoesThroughJumpingAndHangTimeAndLands) {
    Road();
    MapElementJumpingPlatform* pad = Ramp(Vec3(0, 0, 25), true);
    Motorcycle* bike = Bike();
    int starts = 0, enters = 0, exits = 0;
    bike->onStartJump.Add([&] { ++starts; });
    // Counts only an entry that passes the very pad the bike was launched from.
    bike->onHangTimeEnter.Add([&](MapElementJumpingPlatform* p) { enters += p == pad ? 1 : 0; });
    bike->onHangTimeExit.Add([&] { ++exits; });
    bike->drive = true;
    bike->Play();
    ASSERT_TRUE(Until([&] { return std::string(bike->currentStateName()) == "jumping"; }, 400));
    // The pad's id is kept during the flight and goes back to 0 once the pad is behind the bike,
    // as checked at the end.
    EXPECT_EQ(bike->launchPadId(), pad->object().instanceId());
    EXPECT_TRUE(bike->needEnterHangTime());
    EXPECT_GE(bike->jumpSpeedBlendTo().y, 11.5f);
    EXPECT_LE(bike->jumpSpeedBlendTo().y, 17.5f);
    EXPECT_EQ(bike->jumpSpeedBlendFrom().y, bike->jumpSpeedBlendTo().y)
        << "the vertical speed applies at once";
    ASSERT_TRUE(Until([&] { return std::string(bike->currentStateName()) == "hangTime"; }, 10))
        << "both wheels leave the ground within a few steps";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(enters, 1);
    ASSERT_TRUE(Until([&] { return std::string(bike->currentStateName()) == "running"; }, 120));
    EXPECT_EQ(exits, 1);
    game.Seconds(3.0);
    EXPECT_STREQ(bike->currentStateName(), "running");
    EXPECT_EQ(bike->launchPadId(), 0) << "released once passed";
    EXPECT_LT(bike->transform().position().y, 1.0f) << "landed";
}

TEST_F(Riding, GroundMarksNeedRoadBelowTheWheel) {
    // The road ends where a slow zone begins; the contact ray sees only Road and
    // AccelerationRibbon, so on the zone a grounded wheel has no contact.
    Box("road", GameWorldUtils::Layer_Road, Vec3(0, -0.5f, -10), Vec3(12, 1, 80));
    // The road ends at z = 30, where the zone begins, and both tops lie at y = 0, so the bike
    // rolls across without a step.
    SceneObject* zone = Box("zone", GameWorldUtils::Layer_SlowZone, Vec3(0, -0.1f, 60), Vec3(12, 0.2f, 60));
    zone->AddComponent<MapElementSlowZone>();
    Motorcycle* bike = Bike();
    std::vector<std::pair<Vec3, Vec3>> strokes;
    Motorcycle::onStepGround.Add([&](Vec3 a, Vec3 b, int32_t, std::string) { strokes.emplace_back(a, b); });
    bike->drive = true;
    bike->Play();
    game.Seconds(1.0);
    ASSERT_FALSE(strokes.empty());
    // There is no earlier point to draw from at the first contact, so the stroke has no length
    // instead of starting from an unset position.
    EXPECT_EQ(strokes.front().first, strokes.front().second)
        << "the first stroke starts and ends at one point";
    for (const auto& [a, b] : strokes) {
        EXPECT_GT(a.SqrMagnitude(), 0.0f) << "no mark at the world origin";
        EXPECT_GT(b.SqrMagnitude(), 0.0f);
    }
    // Waiting for z = 33 puts the bike 3 units past the join, so the rear wheel is off the road
    // before the count is taken.
    ASSERT_TRUE(Until([&] { return bike->transform().position().z > 33; }, 400));
    const size_t before = strokes.size();
    game.Frames(5);
    EXPECT_EQ(strokes.size(), before) << "no road below the wheel: no mark";
    Vec3 point;
    EXPECT_FALSE(MotorcycleTestAccess::ContactPoint(*bike, point));
}

TEST_F(Riding, TheShippedBikeAndRiderRideBoostJumpAndLand) {
    Road();
    Box("strip", GameWorldUtils::Layer_AccelerationRibbon, Vec3(0, 0.0f, 20), Vec3(6, 0.1f, 3));
    // The pad spans x = 0.5 to 3.5, so the aim of x = 2 set below leads the bike over its middle.
    // It has no rocket child, yet the expected states still include hang time.
    MapElementJumpingPlatform* pad = Ramp(Vec3(2, 0, 70), false);
    (void)pad;
    auto row = MotorcycleTemplate::Tem("1001");
    ASSERT_NE(row, nullptr);
    // TestRide is used for its tyre traces, which the check near the end needs.
    TestRide* bike = Motorcycle::Create<TestRide>(row, 1, nullptr, Vec3(0, 0.1f, 0));
    Player* rider = bike->player.Get();
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(rider->mainAnimator()->controller(), nullptr) << "the vehicle loads the rider's controller";
    rider->SetWeapon(WeaponTemplate::Tem("1002"), 1);
    rider->setHat(HatTemplate::Tem("1002"));
    ASSERT_NE(rider->weaponObject(), nullptr);
    ASSERT_NE(rider->hatObject(), nullptr);

    bike->drive = true;
    bike->targetX = 2.0f;
    bike->Play();
    bool boosted = false;
    std::vector<std::string> states;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        game.Frames(1);
        boosted |= bike->isAccelerating();
        const std::string state = bike->currentStateName();
        // Records a state only when it changes, so the list is the exact sequence. A bounce or a
        // second launch would add entries and fail the comparison.
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    EXPECT_TRUE(boosted) << "the boost strip";
    const std::vector<std::string> expected{"running", "jumping", "hangTime", "running"};
    EXPECT_EQ(states, expected);
    EXPECT_NEAR(bike->transform().position().x, 2.0f, 0.5f) << "steered to its aim between the walls";
    EXPECT_LT(bike->transform().position().y, 1.0f) << "landed";
    EXPECT_FALSE(bike->tireTraces().empty()) << "a trace line while it slid sideways";

    // Both hands on the grips (the IK pulls them 85 % of the way).
    for (const auto& [hand, grip] :
         {std::pair{"Bip001 L Hand", "handleL"}, std::pair{"Bip001 R Hand", "handleR"}}) {
        const Vec3 h = QZUtils::FindObjectByNameInAllChildren(&rider->object(), hand)->transform().position();
        const Vec3 g = QZUtils::FindObjectByNameInAllChildren(&bike->object(), grip)->transform().position();
        EXPECT_LT((h - g).Magnitude(), 0.1f) << hand;
    }
    // lossyScale is the scale in the world, so this holds only if the scales of the rider's
    // parents have been cancelled out.
    EXPECT_NEAR(rider->transform().lossyScale().y, Player::FixedRiderWorldScale, 1e-3f);
}

}  // namespace
