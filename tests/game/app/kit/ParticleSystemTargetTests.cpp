/*
 * Checks a component that draws the particles of a system on its own object toward a target, and
 * its helper that turns a UI transform into a canvas point. Particles are placed by hand and
 * Update is called directly, so one pull can be measured without emission or a running frame loop.
 */
#include "game/app/kit/ParticleSystemTarget.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

TEST(ParticleSystemTarget, OlderParticlesArePulledHarderAndArriveAtOneSecond) {
    GameTestWorld host;
    SceneObject* effect = host.world.CreateObject("Effect");
    auto* system = effect->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    // In world space a particle's position can be compared directly with the goal's.
    system->simulationSpace = ParticleSimulationSpace::World;
    auto* pull = effect->AddComponent<ParticleSystemTarget>();
    ASSERT_EQ(pull->currentParticleSystem(), system);
    SceneObject* goal = host.world.CreateObject("Goal");
    goal->transform().setPosition(Vec3(10, 0, 0));
    pull->Target = &goal->transform();

    struct Case {
        float age;  // seconds
        float x;    // after one frame's pull from the origin
    };
    for (const Case c : {Case{0.5f, 5.0f}, Case{1.0f, 10.0f}, Case{2.0f, 10.0f}}) {
        SCOPED_TRACE(c.age);
        Particle p;
        p.startLifetime = 5.0f;
        // Age is not stored; it is the start lifetime less the remaining one. At age 0.5 the
        // particle covers half of the 10 units, and from age 1 on it covers them all without
        // overshooting.
        p.remainingLifetime = 5.0f - c.age;
        system->SetParticles({p});
        pull->Update(0.0f);
        ASSERT_EQ(system->particleCount(), 1);
        EXPECT_NEAR(system->particles()[0].position.x, c.x, 1e-3f);
    }

    pull->Target.Reset();
    Particle p;
    p.startLifetime = 5.0f;
    p.remainingLifetime = 4.0f;
    system->SetParticles({p});
    // This particle is one second old, so with a target still set it would have landed at x = 10.
    pull->Update(0.0f);
    EXPECT_EQ(system->particles()[0].position.x, 0.0f) << "no target, no pull";
}

TEST(ParticleSystemTarget, UiToCanvasGivesTheRootCanvasPoint) {
    GameTestWorld host;
    GameCanvas ui{host.world};
    Image& icon = ui.MakeImage("Icon", nullptr, {10, 10}, {120, -300});
    const Vec3 point = ParticleSystemTarget::UiToCanvas(&icon.transform(), ui.canvas);
    EXPECT_NEAR(point.x, 120.0f, 1e-2f);
    EXPECT_NEAR(point.y, -300.0f, 1e-2f);
    EXPECT_EQ(point.z, 0.0f);
    EXPECT_EQ(ParticleSystemTarget::UiToCanvas(nullptr, ui.canvas), Vec3::Zero());
    EXPECT_EQ(ParticleSystemTarget::UiToCanvas(&icon.transform(), nullptr), Vec3::Zero());
}

}  // namespace
