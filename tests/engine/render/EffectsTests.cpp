// Lines, trails, swing trails and particles: state the game reads and writes headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SwingTrail.h"
#include "engine/render/TrailRenderer.h"

namespace {

// Frames advances a fixed 1/60 s per step, so particle counts and ages can be worked out exactly
// from the number of frames.
struct EffectsFixture : ::testing::Test {
    World world;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(1.0 / 60);
    }
    // A quiet emitter: no rate, no automatic start, no speed, and a life of 10 s. Particles appear
    // when a test asks for them and stay where they were born, so a test sets just the fields it
    // is about.
    ParticleSystem* Emitter(ParticleSimulationSpace space) {
        SceneObject* o = world.CreateObject("Emitter");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->simulationSpace = space;
        ps->shape = ParticleShape::Point;
        ps->startSpeed = 0;
        ps->startLifetime = 10;
        ps->rateOverTime = 0;
        ps->playOnAwake = false;
        return ps;
    }
};

// Both systems emit at the origin and are then moved 10 units along z, so the difference in the
// result comes from the simulation space alone.
TEST_F(EffectsFixture, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollowIt) {
    ParticleSystem* world_ = Emitter(ParticleSimulationSpace::World);
    ParticleSystem* local = Emitter(ParticleSimulationSpace::Local);
    world_->Emit(1);
    local->Emit(1);
    world_->transform().setPosition({0, 0, 10});
    local->transform().setPosition({0, 0, 10});
    Frames(1);
    EXPECT_EQ(world_->WorldPosition(world_->particles()[0]), Vec3(0, 0, 0));
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vec3(0, 0, 10));
}

TEST_F(EffectsFixture, RateBurstsLifetimeAndGravity) {
    ParticleSystem* ps = Emitter(ParticleSimulationSpace::World);
    ps->rateOverTime = 30;
    ps->rateOverTimeMultiplier = 2;  // 60 a second: one per frame
    ps->bursts = {{0.5f, 10}};
    ps->startLifetime = 0.24f;  // dies on its 15th frame, clear of float rounding
    ps->gravityModifier = 1;
    ps->duration = 1;
    ps->looping = false;
    ps->Play();
    Frames(12);
    // 12 frames are 0.2 s, less than the 0.24 s lifetime, so one particle per frame gives 12 with
    // none dead yet.
    EXPECT_EQ(ps->particleCount(), 12);
    Frames(20);  // past the burst at 0.5 s; the oldest have died after 0.24 s
    // 0.24 s is 14.4 frames, so the 15 newest particles of the steady rate are alive. The burst
    // came at 0.5 s, frame 30, and at frame 32 its 10 are still there.
    EXPECT_EQ(ps->particleCount(), 15 + 10);
    // Particles fall: the oldest alive has fallen for most of its 0.24 s.
    float lowest = 0;
    for (const Particle& p : ps->particles())
        lowest = std::min(lowest, p.position.y);
    // At 9.81 m/s² a fall of 14 frames, 0.233 s, is about 0.27 units, so the limit of 0.15 leaves
    // room for how the steps are added up.
    EXPECT_LT(lowest, -0.15f);
    Frames(60);  // the one-off cycle ends and everything dies out
    // 92 frames have run, about 1.53 s. Emission ends after the 1 s duration and the last particle
    // dies by about 1.24 s, so nothing is left to keep the system playing.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

// Play and Stop are called on the parent alone; what the child does shows whether the call is
// passed down the transform tree.
TEST_F(EffectsFixture, StopKeepsOrClearsAndPlayReachesChildren) {
    ParticleSystem* parent = Emitter(ParticleSimulationSpace::World);
    ParticleSystem* child = Emitter(ParticleSimulationSpace::World);
    child->transform().SetParent(&parent->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Emit(3);
    // Without arguments Stop ends the emission but leaves the 3 living particles, so the system
    // still counts as alive.
    parent->Stop();
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_EQ(parent->particleCount(), 3);
    EXPECT_TRUE(parent->IsAlive());
    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());

    // Live particles can be read and written: a particle given no life left goes.
    parent->Emit(2);
    // This is a copy, so the edits below reach the system only through SetParticles.
    std::vector<Particle> ps = parent->particles();
    ps[0].remainingLifetime = 0;
    ps[1].position = {5, 5, 5};
    parent->SetParticles(ps);
    // The particle without life is dropped at once, with no frame run, and the second one moves up
    // to index 0.
    ASSERT_EQ(parent->particleCount(), 1);
    EXPECT_EQ(parent->particles()[0].position, Vec3(5, 5, 5));
}

// The box stands away from the emitter at the origin, so particles placed without regard to the
// box's transform would fail.
TEST_F(EffectsFixture, MeshSurfaceShapeEmitsOnTheRenderersSurface) {
    SceneObject* box = MeshPrimitives::CreateObject(world, PrimitiveType::Cube);
    box->transform().setPosition({10, 0, 0});
    ParticleSystem* ps = Emitter(ParticleSimulationSpace::World);
    ps->shape = ParticleShape::MeshRenderer;
    ps->shapeMeshRenderer = box->GetComponent<MeshRenderer>();
    ps->Emit(50);
    ASSERT_EQ(ps->particleCount(), 50);
    for (const Particle& p : ps->particles()) {
        const Vec3 d = p.position - Vec3(10, 0, 0);
        // On the surface of a unit cube the largest absolute offset from the centre is 0.5: (0.5,
        // 0.2, -0.1) gives 0.5, while a point inside gives less.
        const float m = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
        EXPECT_NEAR(m, 0.5f, 1e-4f);  // on a face of the unit cube
    }
}

TEST_F(EffectsFixture, ShapeScalingPlacesTheShapeButLeavesMotionAlone) {
    // A parent scaled 4 x 2 x 2: the box shape stretches with it, the speed does not.
    SceneObject* parent = world.CreateObject("Rig");
    parent->transform().setLocalScale({4, 2, 2});
    // Builds two emitters that differ in nothing but the scaling mode, so a difference in the
    // results comes from that.
    const auto emitterUnder = [&](ParticleScalingMode mode) {
        ParticleSystem* ps = Emitter(ParticleSimulationSpace::Local);
        ps->transform().SetParent(&parent->transform(), false);
        ps->scalingMode = mode;
        ps->shape = ParticleShape::Box;
        ps->shapeBoxSize = {1, 1, 0};
        ps->startSpeed = 3;
        // The same seed makes both systems draw the same random numbers, which lets their
        // particles be compared one to one.
        ps->Seed(7);
        ps->Emit(200);
        return ps;
    };
    ParticleSystem* shape = emitterUnder(ParticleScalingMode::Shape);
    ParticleSystem* hierarchy = emitterUnder(ParticleScalingMode::Hierarchy);
    float shapeReach = 0, hierarchyReach = 0;
    for (const Particle& p : shape->particles()) {
        // The box is 1 wide, so x goes to 0.5 locally and to 2 after the parent's scale of 4. With
        // 200 particles it is almost certain that one lands beyond 1.5.
        shapeReach = std::max(shapeReach, std::abs(shape->WorldPosition(p).x));
        EXPECT_NEAR(p.velocity.Magnitude(), 3.0f, 1e-4f);
    }
    for (const Particle& p : hierarchy->particles())
        hierarchyReach = std::max(hierarchyReach, std::abs(hierarchy->WorldPosition(p).x));
    EXPECT_GT(shapeReach, 1.5f) << "the shape spans 4 units";
    EXPECT_LE(shapeReach, 2.0f);
    EXPECT_NEAR(shapeReach, hierarchyReach, 1e-4f) << "both place the shape alike";
    // After one second along +z the shape-scaled particle has moved 3 world units, the other 3 x 2.
    const Particle a = shape->particles()[0], b = hierarchy->particles()[0];
    // The copies a and b keep the starting positions while the live particles move on. With a life
    // of 10 s nothing dies in this second, so index 0 is still the same particle.
    Frames(60);
    const float movedShape =
        (shape->WorldPosition(shape->particles()[0]) - shape->WorldPosition(a)).Magnitude();
    const float movedHierarchy =
        (hierarchy->WorldPosition(hierarchy->particles()[0]) - hierarchy->WorldPosition(b)).Magnitude();
    EXPECT_NEAR(movedShape, 3.0f, 0.05f);
    EXPECT_NEAR(movedHierarchy, 6.0f, 0.1f);
}

TEST_F(EffectsFixture, SimulationSpeedMultipliesTheTimeStep) {
    ParticleSystem* ps = Emitter(ParticleSimulationSpace::World);
    ps->rateOverTime = 60;
    ps->startLifetime = 1.0f;
    ps->simulationSpeed = 2.0f;
    ps->Play();
    Frames(15);  // a quarter second of frames, half a second of simulation
    // Half a second of simulation at 60 particles a second gives 30; without the speed factor it
    // would be 15.
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);
    // The first particle appears in the first step and ages in the 14 that follow, each 2/60 s
    // long: 14/30 is about 0.467, which leaves 0.533 of its 1 s.
    EXPECT_NEAR(ps->particles()[0].remainingLifetime, 1.0f - 14.0f / 30.0f, 1e-3f);
}

TEST_F(EffectsFixture, TrailPointsAgeOutAndStopWhileNotEmitting) {
    SceneObject* o = world.CreateObject("Bike");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        o->transform().setPosition({0, 0, float(i) * 0.25f});  // a point every other frame
        Frames(1);
    }
    // z runs from 0 to 2.25 in steps of 0.25, so points land at 0, 0.5, 1, 1.5 and 2. The 10
    // frames last 0.17 s, so none has reached the age limit of 0.5 s.
    EXPECT_EQ(trail->positionCount(), 5);
    EXPECT_EQ(trail->GetPosition(0), Vec3(0, 0, 0));
    // Switched off before the jump to z = 10, so the jump adds no point; 40 frames are 0.67 s,
    // enough for the five old ones to run out.
    trail->emitting = false;
    o->transform().setPosition({0, 0, 10});
    Frames(40);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsFixture, SwingTrailStopsEmittingByItselfAfterItsEmitTime) {
    SceneObject* grip = world.CreateObject("Grip");
    SceneObject* tip = world.CreateObject("Tip", &grip->transform());
    tip->transform().setLocalPosition({0, 1, 0});
    auto* swing = tip->AddComponent<SwingTrail>();
    // 0.1 s is 6 frames: after 3 the trail still emits, after 8 it has stopped without a call to
    // setEmit(false).
    swing->setEmitTime(0.1f);
    swing->setEmit(true);
    Frames(3);
    EXPECT_TRUE(swing->emit());
    EXPECT_EQ(swing->sampleCount(), 3);
    Frames(5);
    EXPECT_FALSE(swing->emit());
    // Clears the samples at once; no frame is run before the count is read.
    swing->setUse(false);
    EXPECT_EQ(swing->sampleCount(), 0);
}

// Needs no frames, since the point list changes as soon as a call is made.
TEST(LineRenderer, PositionsAreAppendableAndResizable) {
    World world;
    auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
    line->AddPosition({1, 0, 0});
    line->AddPosition({2, 0, 0});
    // Growing from 2 to 4 points fills the new ones with the last point, (2, 0, 0).
    line->setPositionCount(4);
    EXPECT_EQ(line->GetPosition(3), Vec3(2, 0, 0));
    line->SetPosition(0, {0, 5, 0});
    line->SetPosition(9, {9, 9, 9});  // ignored
    EXPECT_EQ(line->positionCount(), 4);
    EXPECT_EQ(line->GetPosition(0), Vec3(0, 5, 0));
    // Reading outside the range gives zero, just as writing there changes nothing.
    EXPECT_EQ(line->GetPosition(9), Vec3::Zero());
}

}  // namespace
