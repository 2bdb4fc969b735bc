/*
 * Emits, moves and draws particles as quads facing the camera. Update ages the live particles,
 * removes the expired ones, then emits by rate and by bursts, with EmitOne placing each new one.
 * Positions and velocities are kept in the simulation space; SimulationToWorld takes them to the
 * world for bounds and drawing. Playing and emitting are separate states: a one-shot effect stops
 * emitting at its duration but plays on until its last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr float sGravity = 9.81f;  // m/s²
}

// A system already started by a Play call is left alone. Child systems are not started from here,
// as each has its own playOnAwake.
void ParticleSystem::OnStart() {
    if (playOnAwake && !mPlaying) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    // The clock and the emission remainder restart only from a stopped state; calling Play on a
    // playing system does not rewind it.
    if (!mPlaying) {
        mTime = 0.0f;
        mRateDebt = 0.0f;
    }
    mPlaying = true;
    mEmitting = true;
    // The list can include this system, hence the check. Passing false keeps each child from
    // walking its own children again.
    if (withChildren)
        for (ParticleSystem* child : object().GetComponentsInChildren<ParticleSystem>())
            if (child != this) child->Play(false);
}

// Without StopEmittingAndClear the live particles stay, and Update keeps moving them until they
// expire.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    mPlaying = false;
    mEmitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) mParticles.clear();
    if (withChildren)
        for (ParticleSystem* child : object().GetComponentsInChildren<ParticleSystem>())
            if (child != this) child->Stop(false, behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    mParticles.clear();
    if (withChildren)
        for (ParticleSystem* child : object().GetComponentsInChildren<ParticleSystem>())
            if (child != this) child->Clear(false);
}

// Works whether or not the system is playing. A count of zero or less does nothing, and particles
// beyond maxParticles are dropped, not queued.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::SetParticles(std::vector<Particle> particles) {
    // The same test Update uses, so a particle with no life left is never drawn.
    std::erase_if(particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    mParticles = std::move(particles);
}

// World space, or a custom space whose transform is not there, gives the identity, so stored
// positions are world positions. Local space builds the matrix from its parts because scalingMode
// picks the scale; Shape leaves it at one, so the object's scale does not stretch particle motion.
Mat4 ParticleSystem::SimulationToWorld() const {
    switch (simulationSpace) {
    case ParticleSimulationSpace::World:
        return Mat4::Identity();
    case ParticleSimulationSpace::Custom:
        if (const Transform* t = customSimulationSpace.Get()) return t->localToWorldMatrix();
        return Mat4::Identity();
    case ParticleSimulationSpace::Local:
        break;
    }
    Vec3 scale = transform().localScale();
    if (scalingMode == ParticleScalingMode::Hierarchy) scale = transform().lossyScale();
    if (scalingMode == ParticleScalingMode::Shape) scale = Vec3::One();
    return Mat4::TRS(transform().position(), transform().rotation(), scale);
}

// The pose of the emitting shape, which can differ in scale from the simulation space. In Shape
// mode with local simulation and an object scale of 2, a start point 1 m from the centre lands 2 m
// away, while speed is unaffected.
Mat4 ParticleSystem::EmitterToWorld() const {
    const Vec3 scale =
        scalingMode == ParticleScalingMode::Local ? transform().localScale() : transform().lossyScale();
    return Mat4::TRS(transform().position(), transform().rotation(), scale);
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return SimulationToWorld().MultiplyPoint3x4(p.position);
}

void ParticleSystem::EmitOne() {
    if (int(mParticles.size()) >= maxParticles) return;
    // Start point and direction in the emitter's own frame first.
    Vec3 pos = Vec3::Zero(), dir = Vec3::Forward();
    // Set when the start point is already in world space, so that the emitter's pose is not
    // applied on top.
    bool worldPlaced = false;
    switch (shape) {
    case ParticleShape::Point:
        break;
    case ParticleShape::Sphere: {
        Vec3 d;
        do {
            // Points are drawn from a cube until one falls inside the unit ball, which spreads
            // them evenly through the volume. Those too near the centre are redrawn because they
            // give no usable direction.
            d = {mRandom.Range(-1.0f, 1.0f), mRandom.Range(-1.0f, 1.0f), mRandom.Range(-1.0f, 1.0f)};
        } while (d.SqrMagnitude() > 1.0f || d.SqrMagnitude() < 1e-6f);
        pos = d * shapeRadius;
        dir = d.Normalized();
        break;
    }
    case ParticleShape::Cone: {
        const float a = mRandom.Range(0.0f, 2.0f * Maths::Pi);
        // The square root spreads points evenly over the disc; without it they would crowd the
        // centre.
        const float r = std::sqrt(mRandom.Value());
        pos = Vec3(std::cos(a), std::sin(a), 0) * (r * shapeRadius);
        // The tilt grows with distance from the axis. With shapeAngle 30, a random value of 0.25
        // gives r = 0.5 and a tilt of 15 degrees; the centre shoots straight ahead and the rim at
        // the full 30.
        const float tilt = shapeAngle * r * Maths::Deg2Rad;
        dir = Vec3(std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt));
        break;
    }
    case ParticleShape::Box:
        pos =
            Vec3::Scale({mRandom.Range(-0.5f, 0.5f), mRandom.Range(-0.5f, 0.5f), mRandom.Range(-0.5f, 0.5f)},
                        shapeBoxSize);
        break;
    case ParticleShape::MeshRenderer: {
        const MeshRenderer* r = shapeMeshRenderer.Get();
        const MeshFilter* f = r ? r->GetComponent<MeshFilter>() : nullptr;
        // With no mesh or no triangles there is no surface to start from, so nothing is emitted.
        if (!f || !f->sharedMesh()) return;
        const Mesh& m = *f->sharedMesh();
        const std::vector<int> tris = m.triangles();
        if (tris.empty()) return;
        // Picks a whole triangle and multiplies by 3 to reach its first index. Area plays no part,
        // so finely divided regions emit more.
        const size_t t = size_t(mRandom.Range(0, int(tris.size() / 3))) * 3;
        float u = mRandom.Value(), v = mRandom.Value();
        // Folds the far half of the parallelogram back into the triangle: 0.75 and 0.5 become 0.25
        // and 0.5.
        if (u + v > 1.0f) u = 1.0f - u, v = 1.0f - v;
        const Vec3 a = m.vertices()[size_t(tris[t])], b = m.vertices()[size_t(tris[t + 1])],
                   c = m.vertices()[size_t(tris[t + 2])];
        const Mat4 toWorld = r->transform().localToWorldMatrix();
        pos = toWorld.MultiplyPoint3x4(a + (b - a) * u + (c - a) * v);
        // The cross product points out of the triangle's front, so particles leave the surface
        // outwards.
        dir = toWorld.MultiplyVector(Vec3::Cross(b - a, c - a)).Normalized();
        worldPlaced = true;
        break;
    }
    }
    Particle p;
    if (worldPlaced) {
        const Mat4 toSim = SimulationToWorld().Inverse();
        p.position = toSim.MultiplyPoint3x4(pos);
        p.velocity = toSim.MultiplyVector(dir) * startSpeed;
    } else {
        // The emitter's pose, taken into the simulation space.
        const Mat4 toSim = SimulationToWorld().Inverse() * EmitterToWorld();
        p.position = toSim.MultiplyPoint3x4(pos);
        // Normalized after the transform, so the scale in the matrices bends the direction but
        // does not change startSpeed.
        p.velocity = toSim.MultiplyVector(dir).Normalized() * startSpeed;
    }
    p.startLifetime = p.remainingLifetime = startLifetime;
    p.startSize = startSize;
    p.startColor = startColor;
    mParticles.push_back(p);
}

void ParticleSystem::Update(float dt) {
    dt *= simulationSpeed;
    // A simulationSpeed of zero freezes the system here, particles and clock alike.
    if (dt <= 0.0f) return;
    // Age and move what is alive; gravity pulls world-down whatever the simulation space.
    const Vec3 gravity =
        SimulationToWorld().Inverse().MultiplyVector(Vec3::Down() * (sGravity * gravityModifier));
    for (Particle& p : mParticles) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so the step moves with the new speed: from rest with a
        // pull of 9.81, a 0.1 s step gives 0.981 m/s and 0.0981 m.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removed before emission so that the freed places count towards maxParticles in this same
    // update. New particles first age and move in the next one.
    std::erase_if(mParticles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    // Stopped systems also end here, after their remaining particles have been moved.
    if (!mPlaying || !mEmitting) {
        if (mPlaying && mParticles.empty()) mPlaying = false;  // a finished one-shot effect
        return;
    }
    const float before = mTime;
    mTime += dt;
    if (emissionEnabled) {
        // Carries the fraction over between updates. At 10 per second and 0.25 s steps the debt is
        // 2.5, so 2 are emitted and 0.5 kept; the next step reaches 3.0 and emits 3.
        mRateDebt += rateOverTime * rateOverTimeMultiplier * dt;
        const int n = int(mRateDebt);
        mRateDebt -= float(n);
        Emit(n);
        for (const Burst& b : bursts) {
            // A burst fires once per cycle when the cycle's time passes it.
            const bool passed = (b.time >= before && b.time < mTime) || (before == 0.0f && b.time == 0.0f);
            if (passed) Emit(b.count);
        }
    }
    if (mTime >= duration) {
        if (looping) {
            // Time past the end carries into the new cycle: with duration 5, a clock at 5.1
            // becomes 0.1. Bursts before 0.1 must fire here, since the next update only looks from
            // 0.1 on. The lower limit keeps fmod from dividing by zero.
            mTime = std::fmod(mTime, std::max(duration, 1e-3f));
            for (const Burst& b : bursts)
                if (b.time < mTime && emissionEnabled) Emit(b.count);
        } else {
            mEmitting = false;
        }
    }
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetimeEnabled && !colorOverLifetime.empty()) {
        // Runs from 0 at birth to 1 at the end of life; the limit avoids a division by zero
        // lifetime.
        const float t = 1.0f - p.remainingLifetime / std::max(p.startLifetime, 1e-6f);
        Color k = colorOverLifetime.back().color;
        // Finds the first key at or after t, so keys must be sorted by time. Before the first key
        // its colour holds, and after the last the last one's. Between keys at 0.5 and 1, t = 0.75
        // blends halfway.
        for (size_t i = 0; i < colorOverLifetime.size(); ++i)
            if (t <= colorOverLifetime[i].time) {
                if (i == 0) {
                    k = colorOverLifetime[0].color;
                } else {
                    const auto& a = colorOverLifetime[i - 1];
                    const auto& b = colorOverLifetime[i];
                    k = Color::Lerp(a.color, b.color, (t - a.time) / std::max(b.time - a.time, 1e-6f));
                }
                break;
            }
        c = c * k;
    }
    return c;
}

// Follows the same key search as ColorAt; the result multiplies the start size, so a key value of
// 1 leaves it unchanged.
float ParticleSystem::SizeAt(const Particle& p) const {
    float s = p.startSize;
    if (sizeOverLifetimeEnabled && !sizeOverLifetime.empty()) {
        const float t = 1.0f - p.remainingLifetime / std::max(p.startLifetime, 1e-6f);
        float k = sizeOverLifetime.back().value;
        for (size_t i = 0; i < sizeOverLifetime.size(); ++i)
            if (t <= sizeOverLifetime[i].time) {
                if (i == 0) {
                    k = sizeOverLifetime[0].value;
                } else {
                    const auto& a = sizeOverLifetime[i - 1];
                    const auto& b = sizeOverLifetime[i];
                    k = Maths::Lerp(a.value, b.value, (t - a.time) / std::max(b.time - a.time, 1e-6f));
                }
                break;
            }
        s *= k;
    }
    return s;
}

Bounds ParticleSystem::bounds() const {
    // Starts from a point at the object, so an empty system still has a box in a sensible place.
    Bounds b(transform().position(), Vec3::Zero());
    const Mat4 toWorld = SimulationToWorld();
    for (const Particle& p : mParticles)
        b.Encapsulate(toWorld.MultiplyPoint3x4(p.position));
    // Cameras cull by this box: it must hold the largest a particle grows to.
    float grow = 1.0f;
    if (sizeOverLifetimeEnabled)
        for (const auto& key : sizeOverLifetime)
            grow = std::max(grow, key.value);
    b.Expand(startSize * grow);
    return b;
}

const Mesh* ParticleSystem::GeometryFor(const Camera& camera, Mat4& localToWorld) {
    if (mParticles.empty()) return nullptr;
    const Mat4 toWorld = SimulationToWorld();
    const Vec3 right = camera.transform().right(), up = camera.transform().up(),
               eye = camera.transform().position();
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<Color> c;
    std::vector<int> tris;
    for (const Particle& p : mParticles) {
        const Vec3 at = toWorld.MultiplyPoint3x4(p.position);
        float size = SizeAt(p);
        // Keep a particle from filling the view when it passes near the camera.
        const float depth = Vec3::Dot(at - eye, camera.transform().forward());
        if (!camera.orthographic() && depth > 0) {
            // The height of the view at the particle's depth. At depth 5 with a 90 degree field of
            // view it is 10, so a maxParticleSize of 0.5 caps the size at 5.
            const float viewHeight = 2.0f * depth * std::tan(camera.fieldOfView() * 0.5f * Maths::Deg2Rad);
            size = std::min(size, maxParticleSize * viewHeight);
        }
        const float h = size * 0.5f;
        const Color col = ColorAt(p);
        // Index of this quad's first corner, taken before the corners are added. They go bottom
        // left, top left, top right, bottom right, which is clockwise as the camera sees them.
        const int b = int(v.size());
        v.insert(v.end(), {at - right * h - up * h, at - right * h + up * h, at + right * h + up * h,
                           at + right * h - up * h});
        const Vec3 facing = (eye - at).Normalized();
        n.insert(n.end(), {facing, facing, facing, facing});
        uv.insert(uv.end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
        c.insert(c.end(), {col, col, col, col});
        tris.insert(tris.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // One mesh is rebuilt for each call, so the returned geometry holds only until the next camera
    // asks. Its vertices are already in world space, hence the identity matrix.
    mMesh.SetGeometry(std::move(v), std::move(n), std::move(uv), std::move(c), std::move(tris));
    localToWorld = Mat4::Identity();
    return &mMesh;
}
