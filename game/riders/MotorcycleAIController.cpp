// A rival's lane keeping: the box probes, the three-state controller and the pace it holds
// around the player's.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"

namespace {
// Play enters the controller with the literal "running", so this text and that one have to stay
// equal.
constexpr const char* sRunning = "running";
constexpr const char* sTurning = "turning";
constexpr const char* sAligning = "aligning";
}  // namespace

// ---- probes -----------------------------------------------------------------------------------------

float MotorcycleAI::Probe(Side side) {
    const Vec3 position = transform().position();
    Theme30Route::Sample road;
    const bool onRoute = TryAIRoad(road);
    const Vec3 world = side == Side::Forward ? Vec3::Forward()
                       : side == Side::Left  ? Vec3::Left()
                                             : Vec3::Right();
    // On a route the box and its direction turn with the road, so left and right mean across the
    // road even in a bend; elsewhere they are the world axes.
    const Quat orientation = onRoute ? road.rotation() : Quat::Identity();
    const Vec3 direction = onRoute ? orientation * world : world;
    // The box reaches from just above the road up high, whatever the rival's own height; it
    // starts inside the rival's own colliders, which the cast therefore never reports.
    const Vec3 centre(position.x, sProbeHeight, position.z);
    // The masks differ: a Boundary or AccelerationRibbon counts as lack of room beside the rival,
    // but does not set off a swerve when it lies ahead.
    const uint32_t mask = side == Side::Forward ? mBoxCastForwardLayerMask : mBoxCastHorizontalLayerMask;
    RaycastHit hit;
    if (!Physics::BoxCast(centre, mBoxCastSize, direction, hit, orientation, mBoxCastDistance, mask,
                          QueryTriggerInteraction::UseGlobal))
        return sNoHit;
    if (onRoute) return hit.distance;
    // Each subtraction is ordered so that a hit on the probed side reads positive: at x 2, a hit
    // at x -1 on the left gives 3.
    switch (side) {
    case Side::Forward:
        return hit.point.z - position.z;
    case Side::Left:
        return position.x - hit.point.x;
    default:
        return hit.point.x - position.x;
    }
}

float MotorcycleAI::forwardHitDistance() {
    return Probe(Side::Forward);
}

float MotorcycleAI::leftHitDistance() {
    return Probe(Side::Left);
}

float MotorcycleAI::rightHitDistance() {
    return Probe(Side::Right);
}

// ---- controller ---------------------------------------------------------------------------------------

void MotorcycleAI::BuildController() {
    // The handlers capture this, which is sound because the rival owns the machine. Until Init has
    // built it, Play and LateUpdate skip it.
    mAIControllerFSM = std::make_unique<LiteFSM>();
    mAIControllerFSM->Add(
        sRunning, nullptr, [this](LiteFSMState& s) { OnRunning(s); }, nullptr);
    mAIControllerFSM->Add(
        sTurning, nullptr, [this](LiteFSMState& s) { OnTurning(s); }, nullptr);
    mAIControllerFSM->Add(
        sAligning, nullptr, [this](LiteFSMState& s) { OnAligning(s); }, nullptr);
}

void MotorcycleAI::OnRunning(LiteFSMState& state) {
    const float x = transform().position().x;
    const float d = mBoxCastDistance;
    // 1. The steering goal settles on the current lane within a second.
    targetX += (x - targetX) * Maths::Clamp01(state.TickTime);
    // 2. Something ahead: swerve to the freer side when one is free; either way nothing more now.
    if (forwardHitDistance() < d) {
        const float l = leftHitDistance();
        const float r = rightHitDistance();
        // One side needs more than 1 m. With 0.8 left and 3 right it turns right; a tie, such as
        // two probes that hit nothing, also goes right.
        if (l > 1.0f || r > 1.0f) {
            mIsTurnLeft = l > r;
            mAIControllerFSM->setNextState(sTurning);
        }
        return;
    }
    // 3. Back into the lane band.
    Theme30Route::Sample road;
    const bool onRoute = TryAIRoad(road);
    const float c = onRoute ? road.center : 0.0f;
    // A half width of 4 allows 2.7 m either side of the centre; the floor keeps a band on very
    // narrow roads.
    const float limit = onRoute ? std::max(road.halfWidth - 1.3f, 0.3f) : 3.5f;
    if (std::fabs(x - c) <= limit) return;
    mIsTurnLeft = x > c;
    const float free = mIsTurnLeft ? leftHitDistance() : rightHitDistance();
    if (free > 1.5f) mAIControllerFSM->setNextState(sAligning);
}

void MotorcycleAI::OnTurning(LiteFSMState& state) {
    const float x = transform().position().x;
    const float d = mBoxCastDistance;
    const float f = forwardHitDistance();
    if (f >= d) {
        mAIControllerFSM->setNextState(sRunning);
        return;
    }
    // The shift grows as the obstacle nears and ramps up until TickTime reaches 0.5. With d 10, f
    // 4 and TickTime 0.25, k is 6 * 0.5 / 10 = 0.3, a goal 1.5 m aside.
    const float k = std::max(d - f, 0.3f) * Maths::Clamp01(2.0f * state.TickTime) / d;
    if (mIsTurnLeft) {
        // Out of room on the chosen side: running probes both sides again and may pick the other.
        if (leftHitDistance() < 1.0f) {
            mAIControllerFSM->setNextState(sRunning);
            return;
        }
        targetX = x - 5.0f * k;
    } else {
        if (rightHitDistance() < 1.0f) {
            mAIControllerFSM->setNextState(sRunning);
            return;
        }
        targetX = x + 5.0f * k;
    }
}

void MotorcycleAI::OnAligning(LiteFSMState& state) {
    const float x = transform().position().x;
    Theme30Route::Sample road;
    const bool onRoute = TryAIRoad(road);
    const float c = onRoute ? road.center : 0.0f;
    // Tighter than the band in OnRunning, so a rival at the edge doesn't flip between the two
    // states: with half width 4, aligning starts beyond 2.7 and ends at 2.4.
    const float limit = onRoute ? std::max(road.halfWidth - 1.6f, 0.2f) : 3.0f;
    if (std::fabs(x - c) > limit && forwardHitDistance() > mBoxCastDistance) {
        // Turning left means the rival is right of the centre, so the goal is the near edge of the
        // band, not the centre: from x 4 with centre 0 and limit 3, it eases towards 3.
        targetX += (c + (mIsTurnLeft ? limit : -limit) - targetX) * Maths::Clamp01(state.TickTime);
        const float free = mIsTurnLeft ? leftHitDistance() : rightHitDistance();
        if (free >= 1.0f) return;
    }
    mAIControllerFSM->setNextState(sRunning);
}

// ---- the late-frame step ----------------------------------------------------------------------------------

float MotorcycleAI::PaceFactor(float dz, float lateral, float playerZ) const {
    const float gap = std::fabs(dz);
    // A gap below mPursuitDistance also means that distance is above zero, so the division below
    // is defined.
    if (playerZ < mMaxPursuitPos && gap < mPursuitDistance && std::fabs(lateral) < mPursuitWidth) {
        const float edge = dz > 0.0f ? mIdlingScale : mSprintScale;
        // Level with the player the factor is 1, and it slides to the edge scale as the gap
        // widens: 20 m ahead with a pursuit distance of 40 and an idling scale of 0.8 gives 0.9.
        return 1.0f + Maths::Clamp01(gap / mPursuitDistance) * (edge - 1.0f);
    }
    return mSpeedScale;
}

void MotorcycleAI::LateUpdate(float dt) {
    // 1-2.
    if (mRankHeightPending || (mIsPlaying && !mRankHeightPlayed)) PlaceRankAboveRider();
    // The badge is placed before this test, so a frozen match still gets its height right.
    if (mMatchFrozen) return;
    // 3-4.
    Motorcycle::LateUpdate(dt);
    if (!mInitialized || !mAIControllerFSM) return;
    mAIControllerFSM->Update(dt);
    // 5. Without a host the rival keeps its last drive and speed.
    const MotorcycleHost* player = host.Get();
    if (!player) return;
    const Vec3 self = transform().position();
    const Vec3 other = player->transform().position();
    const float dz = self.z - other.z;
    // 6-7. The top speed follows the player's own upgrade level, never its boost.
    if (dz > mWaitingDistance) {
        drive = false;
        return;
    }
    drive = true;
    const float playerTop = player->attribute ? player->attribute->mcf_max_rpm : player->mcf_max_rpm;
    // Computed from the player's top speed each frame, not from the rival's last value, so the
    // factors never compound.
    mcf_max_rpm = playerTop * PaceFactor(dz, self.x - other.x, other.z);
}
