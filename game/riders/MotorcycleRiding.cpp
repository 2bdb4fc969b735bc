// The riding step of "running", the jump and hang-time steps, jump pads, boost strips, slow
// zones, tyre effects, traces, trails and ground marks.
#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/Player.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "game/world/MapElementSlowZone.h"

namespace {
/// The collider wheels touch on a pad: its mesh collider, else any on its object.
Collider* PadCollider(const MapElementJumpingPlatform* pad) {
    // Null is a normal input: ReleaseJumpPadIfPassed passes whatever its reference still holds,
    // and a removed pad then reads as one without a collider.
    if (!pad) return nullptr;
    if (MeshCollider* mesh = pad->GetComponent<MeshCollider>()) return mesh;
    return pad->GetComponent<Collider>();
}

float BulletTimeDuration() {
    // A missing configuration gives 0, which makes hang time end on its first update with a
    // positive TickTime.
    const auto& config = GameManager::config();
    return config && config->constant ? config->constant->BulletTime_duration : 0.0f;
}

/// One key per vertex set, so every copy of one template's ramp shares its cached direction.
uint64_t MeshKey(const std::vector<Vec3>& vertices) {
    // FNV-style mixing over the raw bits of each coordinate. The result depends on vertex order,
    // and 0.0 and -0.0 hash differently, so only bit-identical vertex lists share a key.
    uint64_t h = 1469598103934665603ull;
    for (const Vec3& v : vertices) {
        const float parts[3] = {v.x, v.y, v.z};
        for (float f : parts) {
            uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
    }
    return h ^ vertices.size();
}
}  // namespace

// ---- state steps ------------------------------------------------------------------------------

void Motorcycle::OnRunningUpdate(LiteFSMState& state) {
    // One step of normal riding. A launch returns early, so nothing below may be relied on in the
    // step that leaves the ground; Launch itself resets the drag and the tyre effect for that
    // reason.
    const float dt = state.DeltaTime;
    RigidBody* rb = mBody.Get();
    if (!rb) return;
    // 1. Ground hits.
    WheelHit frontHit;
    WheelHit rearHit;
    const bool hasFront = mFrontWheelCollider && mFrontWheelCollider->GetGroundHit(frontHit);
    const bool hasRear = mRearWheelCollider && mRearWheelCollider->GetGroundHit(rearHit);
    // 2-3. Jump pads; a launch ends the step.
    if (TryLaunch(hasFront ? &frontHit : nullptr, hasRear ? &rearHit : nullptr)) return;

    // 4. Sideways speed toward targetX.
    const Vec3 v = rb->velocity();
    // Eases toward 16 while driving and toward 0 otherwise. Starting from 0 with dt 0.02, the
    // first step gives 0.32.
    mMinHorizontalOffsetFactor +=
        ((drive ? 16.0f : 0.0f) - mMinHorizontalOffsetFactor) * Maths::Clamp(dt, 0.0f, 1.0f);
    // The eased factor is a floor for sideways response at low speed. At v.z 3 with the factor at
    // 10, a steering value of 0.5 moves the vehicle sideways at 5 m/s instead of 1.5.
    const float gain = drive && v.z <= mMinHorizontalOffsetFactor ? mMinHorizontalOffsetFactor : v.z;
    if (gain > 0.01f) {
        const float k = ForkLaneSlope();
        // On a fork the target drifts with the lane, so the vehicle keeps its place in a road that
        // bends away. This precedes ClampTargetX, which limits the shifted target; off a fork k is
        // 0.
        targetX += v.z * k * dt;
        const float s = ClampTargetX();
        // Upward speed is cut to 0 here, so bumps do not lift a riding vehicle; falling speed is
        // kept.
        rb->setVelocity(Vec3(v.z * k + gain * s, std::min(v.y, 0.0f), v.z));
    }

    // 5. Timers.
    if (mIsAccelerating) {
        // The timers run before the torques, so a boost that ends in this step already gets the
        // normal torque. A remainder of exactly 0 still counts as boosting.
        mAccelerateTimeRemaining -= dt;
        if (mAccelerateTimeRemaining < 0.0f) StopAccelerate();
    }
    if (isFever) {
        mFeverTimeRemaining -= dt;
        if (mFeverTimeRemaining < 0.0f) StopFever();
    }

    // 6-7. Effect zones, then torques.
    RideEffectZones(hasRear ? &rearHit : nullptr);
    RideTorques(hasRear ? &rearHit : nullptr);

    // 8. Animation.
    const float rearRpm = mRearWheelCollider ? mRearWheelCollider->rpm() : 0.0f;
    ExcuteAniSpeed(mIsAccelerating);
    ExcuteAniRunning(rearRpm > 0.01f);

    // 9. Ground contact: marks, traces and trails.
    RideGroundContact(hasRear ? &rearHit : nullptr);

    // 10. The automatic attack.
    RideAttack(dt);
}

void Motorcycle::OnJumpingEnter(LiteFSMState& state) {
    (void)state;
    // OnJumpingUpdate sets no torque, so these values hold until hang time begins and clears the
    // motor. The brake is released because the riding step may have left it on.
    if (WheelCollider* rear = mRearWheelCollider.Get()) rear->setMotorTorque(mcf_accelerate_max_motorTorque);
    if (WheelCollider* front = mFrontWheelCollider.Get()) front->setBrakeTorque(0.0f);
    ExcuteAniJump(true);
    ExcuteAniRunning(true);
    if (onStartJump.HasListeners()) onStartJump.Raise();
}

void Motorcycle::OnJumpingUpdate(LiteFSMState& state) {
    (void)state;
    if (Player* rider = player.Get()) rider->setAniSpeedValue(1.0f);
    ApplyJumpSpeedBlend();
    if (RigidBody* rb = mBody.Get()) {
        const Vec3 v = rb->velocity();
        const float s = ClampTargetX();
        // The steering factor lies within -1 to 1, so sideways speed never exceeds forward speed.
        // Vertical speed passes through untouched.
        rb->setVelocity(Vec3(v.z * s, v.y, v.z));
        const bool frontDown = mFrontWheelCollider && mFrontWheelCollider->isGrounded();
        const bool rearDown = mRearWheelCollider && mRearWheelCollider->isGrounded();
        // Both wheels must be clear of the ground. While either still rolls on the ramp the state
        // stays "jumping".
        if (!frontDown && !rearDown) {
            // LevelAttitude tests for exactly this constraint value: from here on it eases the
            // pitch back to level, whereas during the launch it keeps the ramp's pitch.
            rb->setConstraints(BodyConstraints::FreezeRotation);
            mMainFSM->setNextState("hangTime");
        }
    }
}

void Motorcycle::OnHangTimeEnter(LiteFSMState& state) {
    (void)state;
    if (WheelCollider* rear = mRearWheelCollider.Get()) rear->setMotorTorque(0.0f);
    if (WheelCollider* front = mFrontWheelCollider.Get()) front->setBrakeTorque(0.0f);
    // Launch sets the flag from the pad's rocket, so a jump from a pad without one raises no
    // hang-time event.
    if (mNeedEnterHangTime && onHangTimeEnter.HasListeners())
        onHangTimeEnter.Raise(mLastHitJumpingPlatform.Get());
}

void Motorcycle::OnHangTimeUpdate(LiteFSMState& state) {
    if (RigidBody* rb = mBody.Get()) {
        Vec3 v;
        // The call writes the velocity, so v is read after it. Once the blend is over, forward
        // speed is pulled toward the bullet-time speed with TickTime as the weight: 0.25 closes a
        // quarter of the gap, and from 1 on v.z equals that speed.
        if (ApplyJumpSpeedBlend()) {
            v = rb->velocity();
        } else {
            v = rb->velocity();
            v.z += (mcf_bullet_time_velocity - v.z) * Maths::Clamp(state.TickTime, 0.0f, 1.0f);
        }
        const float s = ClampTargetX();
        rb->setVelocity(Vec3(v.z * s, v.y, v.z));
    }
    // Hang time ends by the clock alone, with no ground test.
    if (state.TickTime > BulletTimeDuration()) {
        mMainFSM->setNextState("running");
        if (mNeedEnterHangTime && onHangTimeExit.HasListeners()) onHangTimeExit.Raise();
    }
}

void Motorcycle::OnOutControlEnter(LiteFSMState& state) {
    (void)state;
    if (WheelCollider* rear = mRearWheelCollider.Get()) rear->setMotorTorque(0.0f);
    if (WheelCollider* front = mFrontWheelCollider.Get()) front->setBrakeTorque(0.0f);
}

void Motorcycle::OnOutControlUpdate(LiteFSMState& state) {
    // For the first 0.3 seconds nothing here touches the velocity, so the knock from a ram plays
    // out without steering against it.
    if (state.TickTime <= 0.3f) return;
    // The target restarts at the present position; otherwise the vehicle would swerve back to the
    // lane it held before the hit.
    targetX = transform().position().x;
    mMainFSM->setNextState("running");
}

// ---- jump pads ----------------------------------------------------------------------------------

bool Motorcycle::IsJumpPad(const Collider* collider, MapElementJumpingPlatform*& pad) {
    // Cleared first, so on false the caller never sees a pad from an earlier query. The search
    // goes up through the parents because the collider may sit on a child of the pad.
    pad = nullptr;
    if (!collider) return false;
    pad = collider->GetComponentInParent<MapElementJumpingPlatform>(true);
    return pad != nullptr;
}

bool Motorcycle::TryLaunch(const WheelHit* frontHit, const WheelHit* rearHit) {
    MapElementJumpingPlatform* pad = nullptr;
    for (const WheelHit* hit : {frontHit, rearHit}) {
        if (!hit || !IsJumpPad(hit->collider.Get(), pad)) continue;
        // The pad last launched from is skipped until ReleaseJumpPadIfPassed clears its id;
        // otherwise one ramp could launch the vehicle again on the next step.
        if (pad->object().instanceId() == mLaunchPadId) continue;
        Launch(pad, hit->point, hit->normal);
        return true;
    }
    // Catches a pad that neither wheel has touched yet. There is no hit normal in this case, so
    // Launch gets a zero vector and ResolveJumpPadNormal falls back to the ramp's own slope.
    if (ProbeJumpPadAhead(pad) && ReachedJumpPad(pad)) {
        const Collider* collider = PadCollider(pad);
        const Vec3 position = transform().position();
        const Vec3 contact =
            collider ? Physics::ClosestPoint(position, *collider) : pad->transform().position();
        Launch(pad, contact, Vec3());
        return true;
    }
    return false;
}

void Motorcycle::Launch(MapElementJumpingPlatform* pad, const Vec3& contact, const Vec3& hitNormal) {
    RigidBody* rb = mBody.Get();
    // 1. Hold the new pad apart from the vehicle until it is passed.
    ReleaseJumpPad();
    // Stored only after ReleaseJumpPad, which restores collisions with the previous pad and zeroes
    // both of these fields.
    mLaunchPad = pad;
    mLaunchPadId = pad->object().instanceId();
    // The vehicle is about to be moved against the ramp, and a live contact would push back and
    // spoil the launch velocity.
    SetPadIgnored(pad, true);
    // 2. Stand on the ramp.
    const Vec3 n = ResolveJumpPadNormal(pad, hitNormal);
    // The vehicle is turned before its forward axis is read, so f points up the ramp and not along
    // the old heading.
    transform().setUp(n);
    const Vec3 f = transform().forward();
    // 3. Seat the rear wheel on the ramp.
    Vec3 w = transform().position();
    float R = 0.3f;
    if (WheelCollider* rear = mRearWheelCollider.Get()) {
        // w is the rear wheel's centre in world space and R its scaled radius. Without a rear
        // wheel the vehicle's own position and 0.3 stand in.
        w = rear->transform().TransformPoint(rear->center());
        R = rear->radius() * transform().lossyScale().x;
    }
    // The distance to move along the normal so that the wheel just rests on the ramp plane. A
    // centre 0.1 above the plane with R 0.3 gives 0.2; a negative result lowers the vehicle. The
    // clamp stops a bad contact point from throwing it far off.
    const float r = Maths::Clamp(R - Vec3::Dot(n, w - contact) / n.SqrMagnitude(), -0.4f, 1.2f);
    transform().setPosition(transform().position() + n * r);
    // Kept in step with the move, since the next test reads its height. With w.y 0.2, R 0.3 and
    // f.y 0.5 the vehicle moves another 0.2 along the slope.
    w = w + n * r;
    // 4. A wheel below the ramp's lip height moves up the slope.
    if (f.y > 0.15f && R - w.y > 0.0f)
        transform().setPosition(transform().position() + f * std::min((R - w.y) / f.y, 1.2f));
    if (rb) rb->setPosition(transform().position());
    // 5. Launch speed along the ramp, with a boost.
    if (rb) {
        // The same base drag that RideEffectZones sets outside slow zones; that call is skipped in
        // a launching step, so a zone's extra drag would otherwise last into the jump.
        rb->setDrag(0.1f);
        // The approach velocity, saved before it is overwritten, because the blend starts from it.
        const Vec3 a = rb->velocity();
        // Pitch stays free, so the vehicle can keep the ramp's angle until hang time freezes all
        // rotation.
        rb->setConstraints(BodyConstraints::FreezeRotationY | BodyConstraints::FreezeRotationZ);
        mLastAccelerateTime = 0.0f;
        rb->setVelocity(f * mcf_jump_sprintForce);
        StartAccelerate(mcf_accelerate_duration);
        // 6. The vertical speed applies at once; the forward speed blends.
        const Vec3 b = rb->velocity();
        // A fast approach is never slowed by the pad. With a.z 20, b (0, 4, 14) and f.y 0.3, vz is
        // 20 and the climb max(4, 6) = 6 is raised to the floor of 11.5.
        const float vz = std::max(a.z, b.z);
        const float vy = Maths::Clamp(std::max(b.y, f.y * vz), 11.5f, 17.5f);
        rb->setVelocity(Vec3(b.x, vy, vz));
        // Replaces the velocity just set with the blend's starting value, which has the same
        // vertical speed.
        BeginJumpSpeedBlend(a, Vec3(b.x, vy, vz));
    }
    // 7. Into the air.
    mMainFSM->setNextState("jumping");
    mLastHitJumpingPlatform = pad;
    mNeedEnterHangTime = static_cast<bool>(pad->rocket);
    StopTireEffect();
}

bool Motorcycle::ProbeJumpPadAhead(MapElementJumpingPlatform*& pad) {
    // Looks for a pad near the front half of the vehicle. The first candidate that passes the
    // tests wins, which need not be the nearest, and the one last launched from is left out.
    pad = nullptr;
    WheelCollider* rear = mRearWheelCollider.Get();
    WheelCollider* front = mFrontWheelCollider.Get();
    RigidBody* rb = mBody.Get();
    if (!rear || !front || !rb) return false;
    // The sphere sits 65% of the way from rear to front wheel, pushed 0.35 further forward, so it
    // reaches ahead more than behind.
    const Vec3 rearPos = rear->transform().position();
    const Vec3 centre =
        rearPos + (front->transform().position() - rearPos) * 0.65f + transform().forward() * 0.35f;
    // Below 8 m/s the search is wider.
    const float radius = rb->velocity().z < 8.0f ? 2.05f : 1.35f;
    const int count =
        Physics::OverlapSphere(centre, radius, mJumpPadHits, 1u << GameWorldUtils::Layer_AccelerationRibbon,
                               QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        MapElementJumpingPlatform* candidate = nullptr;
        if (!IsJumpPad(mJumpPadHits[size_t(i)], candidate)) continue;
        if (candidate->object().instanceId() == mLaunchPadId) continue;
        if (!JumpPadIsAhead(candidate) || !JumpPadCoversBike(candidate)) continue;
        pad = candidate;
        return true;
    }
    return false;
}

bool Motorcycle::JumpPadIsAhead(const MapElementJumpingPlatform* pad) const {
    const Collider* collider = PadCollider(pad);
    // A pad counts as ahead until its far end is 0.3 behind the vehicle. For a pad ending at z 50,
    // a vehicle at 50.2 still qualifies and one at 50.4 does not.
    const float farEnd = collider ? collider->bounds().Max().z : pad->transform().position().z;
    return farEnd > transform().position().z - 0.3f;
}

bool Motorcycle::JumpPadCoversBike(const MapElementJumpingPlatform* pad) const {
    const float x = transform().position().x;
    if (const Collider* collider = PadCollider(pad)) {
        const Bounds b = collider->bounds();
        return x >= b.Min().x - 1.0f && x <= b.Max().x + 1.0f;
    }
    const float px = pad->transform().position().x;
    return x >= px - 1.0f && x <= px + 1.0f;
}

bool Motorcycle::ReachedJumpPad(const MapElementJumpingPlatform* pad) const {
    const Collider* collider = PadCollider(pad);
    // A pad without a collider has no extent to measure, so it can launch only through a wheel
    // contact.
    if (!collider) return false;
    const Bounds b = collider->bounds();
    const Vec3 p = transform().position();
    // For a pad spanning z 40 to 46 with centre x 0 and half width 1.5, the vehicle must be within
    // z 39 to 46.4 and x -2.1 to 2.1. This is tighter sideways than JumpPadCoversBike, which only
    // picks candidates.
    return p.z >= b.Min().z - 1.0f && p.z <= b.Max().z + 0.4f &&
           Maths::Abs(p.x - b.center.x) <= b.extents.x + 0.6f;
}

void Motorcycle::SetPadIgnored(const MapElementJumpingPlatform* pad, bool ignore) {
    const Collider* padCollider = PadCollider(pad);
    if (!padCollider) return;
    for (Collider* collider : object().GetComponentsInChildren<Collider>(true)) {
        if (collider->isTrigger() || collider == padCollider) continue;
        Physics::IgnoreCollision(*collider, *padCollider, ignore);
    }
}

void Motorcycle::ReleaseJumpPad() {
    // Collisions are restored while the pad still exists, before the reference is dropped. An id
    // of 0 means that no pad is held.
    if (MapElementJumpingPlatform* pad = mLaunchPad.Get()) SetPadIgnored(pad, false);
    mLaunchPad.Reset();
    mLaunchPadId = 0;
}

void Motorcycle::ReleaseJumpPadIfPassed() {
    if (mLaunchPadId == 0) return;
    MapElementJumpingPlatform* pad = mLaunchPad.Get();
    const Collider* collider = PadCollider(pad);
    // A pad the map has already removed counts as one without a collider.
    if (!collider) {
        ReleaseJumpPad();
        return;
    }
    // Distance alone is not enough: restoring collisions while the shapes still overlap would make
    // the physics shove them apart. Both conditions are checked again each physics step until they
    // hold.
    if (transform().position().z > collider->bounds().Max().z + 1.5f && !StillOverlapsPad(*collider))
        ReleaseJumpPad();
}

bool Motorcycle::StillOverlapsPad(const Collider& padCollider) const {
    const Transform& padTransform = padCollider.transform();
    for (Collider* collider : object().GetComponentsInChildren<Collider>(false)) {
        if (!collider->enabled() || collider->isTrigger() || collider == &padCollider) continue;
        if (dynamic_cast<WheelCollider*>(collider)) continue;  // no shape to penetrate with
        Vec3 direction;
        float distance = 0.0f;
        // Contact no deeper than 0.001 counts as clear, so mere touching does not keep the pad
        // ignored.
        if (Physics::ComputePenetration(
                *collider, collider->transform().position(), collider->transform().rotation(), padCollider,
                padTransform.position(), padTransform.rotation(), direction, distance) &&
            distance > 0.001f)
            return true;
    }
    return false;
}

Vec3 Motorcycle::ResolveJumpPadNormal(const MapElementJumpingPlatform* pad, const Vec3& hitNormal) {
    Vec3 d = pad ? pad->transform().TransformDirection(RampLocalDirection(pad)) : sDefaultRampDirection;
    // Sideways tilt is dropped, so a pad turned about its axis cannot roll the vehicle.
    d.x = 0.0f;
    if (Vec3(0.0f, d.y, d.z).Magnitude() < 0.01f)
        d = Vec3(0.0f, sDefaultRampDirection.y, sDefaultRampDirection.z);
    else
        d = d.Normalized();
    // Shallow or falling ramps are given a slope of at most about 20 degrees from flat. A flat
    // pad, d (0, 0, 1), becomes about (0, 0.34, 0.94); the floor of 0.2 on z keeps the direction
    // pointing forward.
    if (d.y < 0.34f) {
        d.z = std::max(d.z, 0.2f);
        d = Vec3(0.0f, 0.36f, d.z).Normalized();
    }
    // The ramp direction turned a quarter turn in the vertical plane: d (0, 0.6, 0.8) gives n (0,
    // 0.8, -0.6).
    const Vec3 n = Vec3(0.0f, d.z, -d.y).Normalized();
    // A wheel's normal is used only if it is upward, not near zero, and tilted back nearly as far
    // as the ramp. With n.z -0.6 its z must be -0.39 or less, so the flat normal (0, 1, 0) of a
    // ramp's foot is refused.
    if (hitNormal.y > 0.2f && hitNormal.SqrMagnitude() >= 0.5f && hitNormal.z <= 0.65f * n.z)
        return hitNormal.Normalized();
    return n;
}

Vec3 Motorcycle::RampLocalDirection(const MapElementJumpingPlatform* pad) {
    const MeshCollider* mesh = pad ? pad->GetComponent<MeshCollider>() : nullptr;
    if (!mesh || !mesh->hasMesh()) return sDefaultRampDirection;
    const std::vector<Vec3>& vertices = mesh->vertices();
    const uint64_t key = MeshKey(vertices);
    if (auto it = sRampDirections.find(key); it != sRampDirections.end()) return it->second;
    Vec3 direction = sDefaultRampDirection;
    float zmin = Maths::Infinity;
    float zmax = Maths::NegativeInfinity;
    for (const Vec3& v : vertices) {
        zmin = std::min(zmin, v.z);
        zmax = std::max(zmax, v.z);
    }
    const float span = zmax - zmin;
    // An empty vertex list leaves the span at negative infinity, so it fails here too and keeps
    // the default direction.
    if (span > 0.05f) {
        float lowSum = 0.0f, highSum = 0.0f;
        int lowCount = 0, highCount = 0;
        for (const Vec3& v : vertices) {
            // Averaging the lowest and highest fifth of the length keeps single odd vertices from
            // setting the slope. With span 5 and mean heights 0 and 1.5, the direction is (0, 1.5,
            // 5) normalised, about (0, 0.29, 0.96).
            if (v.z <= zmin + 0.2f * span) {
                lowSum += v.y;
                ++lowCount;
            }
            if (v.z >= zmax - 0.2f * span) {
                highSum += v.y;
                ++highCount;
            }
        }
        if (lowCount > 0 && highCount > 0) {
            // A mesh that falls along z still counts as rising by 0.05.
            const float rise = std::max(highSum / float(highCount) - lowSum / float(lowCount), 0.05f);
            direction = Vec3(0.0f, rise, span).Normalized();
        }
    }
    sRampDirections[key] = direction;
    return direction;
}

// ---- the jump-speed blend -----------------------------------------------------------------------

void Motorcycle::BeginJumpSpeedBlend(const Vec3& from, const Vec3& to) {
    mJumpSpeedBlending = true;
    mJumpSpeedBlendStart = Time::time();
    // The climb applies in full from the start, and forward speed begins at no less than 85% of
    // its goal: from 10 toward 20 it starts at 17.
    mJumpSpeedBlendFrom = Vec3(from.x, to.y, std::max(from.z, 0.85f * to.z));
    mJumpSpeedBlendTo = to;
    if (RigidBody* rb = mBody.Get()) rb->setVelocity(mJumpSpeedBlendFrom);
}

bool Motorcycle::ApplyJumpSpeedBlend() {
    RigidBody* rb = mBody.Get();
    if (!mJumpSpeedBlending || !rb) return false;
    const float t = (Time::time() - mJumpSpeedBlendStart) / JumpSpeedBlendDuration;
    // The final call writes the goal velocity once and reports false, so hang time can begin its
    // own speed change in that same update.
    if (t >= 1.0f) {
        mJumpSpeedBlending = false;
        rb->setVelocity(mJumpSpeedBlendTo);
        return false;
    }
    // Smoothstep easing, with no jerk at either end: t 0.25 gives about 0.156 and t 0.5 gives 0.5.
    // Both ends share one y, so gravity does not reduce the climb while the blend lasts.
    const float c = Maths::Clamp01(t);
    rb->setVelocity(mJumpSpeedBlendFrom +
                    (mJumpSpeedBlendTo - mJumpSpeedBlendFrom) * (3 * c * c - 2 * c * c * c));
    return true;
}

// ---- zones and torques --------------------------------------------------------------------------

void Motorcycle::RideEffectZones(const WheelHit* rearHit) {
    // With zones disabled the drag is left as it is, too.
    if (!enableEffectZone) return;
    float extra = 0.0f;
    const float rpm = mRearWheelCollider ? mRearWheelCollider->rpm() : 0.0f;
    const Collider* ground = rearHit ? rearHit->collider.Get() : nullptr;
    if (!rearHit || rpm <= 1.0f || !ground) {
        StopTireEffect();
    } else if (ground->object().layer() == GameWorldUtils::Layer_Road) {
        PlayTireEffect(defaultTireEffectName, "");
    } else if (ground->object().layer() == GameWorldUtils::Layer_SlowZone) {
        if (const MapElementSlowZone* zone = ground->GetComponentInParent<MapElementSlowZone>(true)) {
            // Drag is rebuilt from the base in each step, so a zone with drag 0.5 gives 0.6 while
            // the wheel is on it and leaving needs no exit event.
            extra = zone->drag;
            PlayTireEffect(zone->ITOEffectName, zone->TriggerSoundKey);
        } else {
            StopTireEffect();
        }
    } else {
        StopTireEffect();
    }
    if (RigidBody* rb = mBody.Get()) rb->setDrag(0.1f + extra);
}

void Motorcycle::RideTorques(const WheelHit* rearHit) {
    WheelCollider* rear = mRearWheelCollider.Get();
    WheelCollider* front = mFrontWheelCollider.Get();
    if (!drive) {
        if (front) front->setBrakeTorque(mcf_max_brakeTorque);
        if (rear) rear->setMotorTorque(0.0f);
        StopAccelerate();
        return;
    }
    // Released before the speed logic, because the holding case at the end may apply it again in
    // the same step.
    if (front) front->setBrakeTorque(0.0f);
    if (const Collider* ground = rearHit ? rearHit->collider.Get() : nullptr) {
        MapElementJumpingPlatform* pad = nullptr;
        // Boost strips and jump pads share this layer, so the pad test keeps a ramp from acting as
        // a strip. The call repeats while the wheel stays on the strip.
        if (ground->object().layer() == GameWorldUtils::Layer_AccelerationRibbon && !IsJumpPad(ground, pad))
            StartAccelerate(mcf_accelerate_duration);
    }
    if (!rear) return;
    const float rpm = rear->rpm() * mRearWheelRpmFactor;
    if (mIsAccelerating) {
        // The boost may exceed both configured limits: with 1000 and 900 rpm the cap is max(1280,
        // 1260) = 1280. Above it the motor only stops pushing; no brake is applied.
        const float cap = std::max(mcf_accelerate_max_rpm * 1.28f, mcf_max_rpm * 1.4f);
        rear->setMotorTorque(rpm > cap ? 0.0f : mcf_accelerate_max_motorTorque * 1.35f);
        return;
    }
    const bool holding = idlingDrive || (player && player->attacking);
    const float hold = holding ? mcf_idle_drive_rpm : mcf_max_rpm;
    rear->setMotorTorque(rpm > hold ? 0.0f : mcf_max_motorTorque);
    // Holding the idle speed needs active braking to come down from full speed, while ordinary
    // riding merely coasts above its limit.
    if (rpm > hold && holding && front) front->setBrakeTorque(mcf_max_brakeTorque);
}

// ---- ground marks, traces, trails ---------------------------------------------------------------

void Motorcycle::RideGroundContact(const WheelHit* rearHit) {
    const bool marks = onStepGround.HasListeners() && templateRow && !templateRow->stampBrush.empty() &&
                       templateRow->stampSize >= 1;
    // Stays false without rear ground contact, so the loop at the end closes traces and trails
    // during a jump.
    bool sliding = false;
    if (rearHit) {
        ExcuteAniJump(false);
        if (!IsHorse()) {
            sliding = Maths::Abs(rearHit->sidewaysSlip) > 0.01f;
            for (int i = 0; i < mRealwheelNumber; ++i) {
                const size_t k = size_t(i);
                const Vec3 previous = mContactPoints[k];
                // Both flags are needed: a jump clears only mIsStepGround and leaves the wheels'
                // own flags set. Without this check the first mark after landing would be a stroke
                // across the whole jump; instead it starts and ends at the same point.
                const bool hadContact = mContactValid[k] && mIsStepGround;
                Vec3 point;
                // A wheel with no road below it this frame touches nothing: no mark, and its
                // next stroke starts fresh as after a jump.
                mContactValid[k] = CalcRearWheelContactPoint(mRearwheels[k].Get(), point);
                if (!mContactValid[k]) continue;
                mContactPoints[k] = point;
                if (marks)
                    onStepGround.Raise(hadContact ? previous : point, point, templateRow->stampSize,
                                       templateRow->stampBrush);
            }
            // Set after the loop, so in the landing step every wheel still sees the old value.
            mIsStepGround = true;
        } else if (marks) {
            const float now = Time::time();
            for (size_t i = 0; i < mHorseFeets.size(); ++i) {
                const SceneObject* foot = mHorseFeets[i].Get();
                if (!foot) continue;
                const Vec3 p = foot->transform().position();
                // A hoof leaves a mark when its world height is under 0.03, at most once per 0.3
                // seconds per foot, so one step does not stamp repeatedly.
                if (p.y >= 0.03f || now - mLastHorseFeetHitTimes[i] <= 0.3f) continue;
                onStepGround.Raise(p, p, templateRow->stampSize, templateRow->stampBrush);
                mLastHorseFeetHitTimes[i] = now;
            }
        }
    } else {
        mIsStepGround = false;
    }
    if (IsHorse()) return;
    for (int i = 0; i < mRealwheelNumber; ++i) {
        const bool contact = sliding && mContactValid[size_t(i)];
        if (enableTireTrace) PlayTireTrace(contact, mContactPoints[size_t(i)], i);
        if (!mTrailEffects.empty()) PlayTrailEffect(contact, mContactPoints[size_t(i)], i);
    }
}

bool Motorcycle::CalcRearWheelContactPoint(const SceneObject* rearwheel, Vec3& point) const {
    if (!rearwheel) return false;
    const SceneObject* parent = mRearwheelParent.Get();
    const Vec3 down = parent ? -parent->transform().up() : Vec3::Down();
    RaycastHit hit;
    if (!Physics::Raycast(rearwheel->transform().position(), down, hit, 2.0f, mWheelContactLayerMask,
                          QueryTriggerInteraction::Ignore))
        return false;
    // Lifted 0.025 off the surface against the ray direction, so that marks do not lie exactly in
    // the road plane.
    point = hit.point - down.Normalized() * 0.025f;
    return true;
}

void Motorcycle::PlayTireEffect(const std::string& effectName, const std::string& soundKey) {
    // An unchanged name leaves the running effect alone; the sound therefore plays on a change of
    // effect and not in each step.
    if (effectName == mLastPlayingTireEffectName) return;
    StopTireEffect();
    if (effectName.empty()) return;
    Ref<ParticleSystem>& slot = mTireEffects[effectName];
    if (!slot) {
        const std::string path = "Effect/ITO/" + effectName;
        if (!QZUtils::LoadTemplate(path)) {
            Log::Warning("[Motorcycle] Tyre effect does not load: {}", path);
            return;
        }
        SceneObject* effect = QZUtils::Instantiate(path, &transform());
        slot = effect->GetComponentInChildren<ParticleSystem>(true);
    }
    if (ParticleSystem* ps = slot.Get()) ps->Play();
    // Recorded even if the instance holds no particle system, so the check at the top prevents
    // another instance from being created in the next step.
    mLastPlayingTireEffectName = effectName;
    if (!soundKey.empty()) SampleSound2D::PlayEffect(soundKey);
}

void Motorcycle::StopTireEffect() {
    if (mLastPlayingTireEffectName.empty()) return;
    auto it = mTireEffects.find(mLastPlayingTireEffectName);
    // Only emission stops; particles already in the air live out their time.
    if (it != mTireEffects.end())
        if (ParticleSystem* ps = it->second.Get()) ps->Stop(true, ParticleStopBehavior::StopEmitting);
    mLastPlayingTireEffectName.clear();
}

void Motorcycle::PlayTireTrace(bool isGroundFriction, const Vec3& contactPoint, int tireTraceIndex) {
    Ref<LineRenderer>& slot = mTireTraces[size_t(tireTraceIndex)];
    if (isGroundFriction) {
        if (!slot) {
            if (!templateRow || templateRow->tireTrace.empty() ||
                !QZUtils::LoadTemplate(templateRow->tireTrace))
                return;
            SceneObject* trace = QZUtils::Instantiate(templateRow->tireTrace);
            slot = trace->GetComponentInChildren<LineRenderer>(true);
            // The instance is destroyed here because the slot stays empty, and a further copy
            // would otherwise be left behind with each sliding step.
            if (!slot) {
                Log::Warning("[Motorcycle] Tyre trace has no line: {}", templateRow->tireTrace);
                world().Destroy(trace);
                return;
            }
        }
        slot->AddPosition(contactPoint);
        return;
    }
    // The finished line stays visible for a while, and the cleared slot makes the next slide start
    // a separate line instead of joining the two.
    if (LineRenderer* line = slot.Get()) world().Destroy(&line->object(), sTraceLifeAfterSlide);
    slot.Reset();
}

void Motorcycle::PlayTrailEffect(bool isGroundFriction, const Vec3& contactPoint, int trailEffectIndex) {
    // There may be fewer trail effects than wheels.
    if (size_t(trailEffectIndex) >= mTrailEffects.size()) return;
    ParticleSystem* trail = mTrailEffects[size_t(trailEffectIndex)].Get();
    if (!trail) return;
    if (isGroundFriction) {
        // Moved before it plays, so the first particles appear at the contact point.
        trail->transform().setPosition(contactPoint);
        if (!trail->isPlaying()) trail->Play();
    } else if (trail->isPlaying()) {
        trail->Stop();
    }
}
