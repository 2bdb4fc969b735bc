#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

class MeshRenderer;
class Transform;

enum class ParticleSimulationSpace { Local, World, Custom };
/// Local: the emitter's own scale; Hierarchy: its scale with every parent's. Both scale the whole
/// simulation. Shape: the scale with every parent's sizes and places the emission shape only;
/// particle size and motion ignore it.
enum class ParticleScalingMode { Local, Hierarchy, Shape };
/// Recorded for the game's settings; simulation always runs.
enum class ParticleCullingMode { Automatic, PauseAndCatchup, Pause, AlwaysSimulate };
enum class ParticleShape { Point, Sphere, Cone, Box, MeshRenderer };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    Vec3 position;
    Vec3 velocity;                   // metres per second
    float remainingLifetime = 0.0f;  // seconds
    float startLifetime = 0.0f;      // seconds
    float startSize = 1.0f;          // metres
    Color startColor = Color::White();
};

/// CPU particles drawn as camera-facing quads, on scaled time.
class ParticleSystem final : public Renderer {
public:
    struct Burst {
        float time;  // seconds into each cycle
        int count;
    };
    struct ColorKey {
        float time;  // 0..1 of the particle's life
        Color color;
    };
    struct SizeKey {
        float time;   // 0..1 of the particle's life
        float value;  // times the start size
    };

    // Main.
    float duration = 5.0f;  // seconds per cycle
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;  // seconds
    float startSpeed = 5.0f;     // metres per second
    float startSize = 1.0f;      // metres
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // times 9.81 m/s² downward
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;
    ParticleScalingMode scalingMode = ParticleScalingMode::Local;
    ParticleCullingMode cullingMode = ParticleCullingMode::Automatic;
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;  // times the frame's time step

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;  // particles per second
    float rateOverTimeMultiplier = 1.0f;
    std::vector<Burst> bursts;

    // Shape: where particles start and which way they go (along +z for point, cone and box).
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;             // metres (sphere, cone base)
    float shapeAngle = 25.0f;             // degrees (cone)
    Vec3 shapeBoxSize = Vec3::One();      // metres
    Ref<MeshRenderer> shapeMeshRenderer;  // surface emission; nothing without it

    // Over lifetime: off unless enabled; keys sorted by time.
    bool colorOverLifetimeEnabled = false;
    std::vector<ColorKey> colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    std::vector<SizeKey> sizeOverLifetime;

    /// Largest drawn particle as a fraction of the view height.
    float maxParticleSize = 0.5f;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    /// Emits count particles now, playing or not.
    void Emit(int count);
    bool isPlaying() const { return mPlaying; }
    bool isEmitting() const { return mPlaying && mEmitting; }
    /// Playing or still has live particles.
    bool IsAlive() const { return mPlaying || !mParticles.empty(); }
    int particleCount() const { return int(mParticles.size()); }
    /// Seconds into the current cycle.
    float time() const { return mTime; }

    const std::vector<Particle>& particles() const { return mParticles; }
    /// Replaces the live particles; those with no lifetime left are dropped.
    void SetParticles(std::vector<Particle> particles);
    /// Where a particle is drawn, in world space.
    Vec3 WorldPosition(const Particle& p) const;

    /// Seeds this system's own random source, so effects repeat in tests.
    void Seed(uint64_t seed) { mRandom.Seed(seed); }

    void OnStart() override;
    void Update(float dt) override;
    Bounds bounds() const override;
    const Mesh* GeometryFor(const Camera& camera, Mat4& localToWorld) override;

private:
    Mat4 SimulationToWorld() const;
    /// The emitter's own frame, scaled as the scaling mode places the shape.
    Mat4 EmitterToWorld() const;
    void EmitOne();
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    std::vector<Particle> mParticles;
    Random mRandom{0x5eed};
    bool mPlaying = false;
    bool mEmitting = false;
    float mTime = 0.0f;
    float mRateDebt = 0.0f;  // fractional particles owed by the rate
    Mesh mMesh{"Particles"};
};
