// Visual alignment, the steering factor and every limit on where the vehicle may go: wall rays,
// the forked road and its branch choice, the physics-step constraints and pitch levelling.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/math/Maths.h"
#include "engine/time/Time.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/Player.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/Theme30RoadBoundary.h"

namespace {
/// Degrees into (-180, 180].
float Signed(float degrees) {
    // Examples: 350 becomes -10, -190 becomes 170, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}
}  // namespace

// ---- visuals ----------------------------------------------------------------------------------

void Motorcycle::Aligning(float deltaTime) {
    // Updates only what is seen: lean, handle, rider pose and wheels. Body velocity and targetX
    // are read but never written, so nothing here steers the vehicle.
    RigidBody* rb = mBody.Get();
    const Vec3 v = rb ? rb->velocity() : Vec3();
    const float x = transform().position().x;
    const bool leanHandling = IsLeanHandlingBody();
    // 1. Lean target.
    const float source = leanHandling ? mcf_yaw_sensitivity * (targetX - x) : mcf_yaw_sensitivity * v.x;
    // The lean follows the distance still to cover for lean-handling bodies and the sideways speed
    // for others, capped to the same angle either way.
    const float d = Maths::Clamp(source, -mcf_max_yaw_angle, mcf_max_yaw_angle);
    // 2. The handle turns only on the forked road.
    if (SceneObject* handle = mSteeringHandle.Get();
        handle && gameWorldMap && gameWorldMap->hasTheme30Road()) {
        // The handle points where the vehicle is moving: v.x 2 at v.z 20 gives about 5.7 degrees.
        // The floor of 1 on forward speed and the 2 m/s cut-off keep it from swinging wildly near
        // standstill.
        const float e =
            Vec3(v.x, 0.0f, v.z).Magnitude() <= 2.0f
                ? 0.0f
                : Maths::Clamp(std::atan2(v.x, std::max(v.z, 1.0f)) * Maths::Rad2Deg, -12.0f, 12.0f);
        // Exponential easing gives the same motion at any frame rate; a step of 0.02 closes about
        // 18% of the gap.
        mVisualSteering += (e - mVisualSteering) * (1.0f - std::exp(-10.0f * deltaTime));
        // Built from the rest rotation each time, so the angle does not accumulate.
        handle->transform().setLocalRotation(mHandleRestRotation *
                                             Quat::AngleAxis(mVisualSteering, Vec3::Up()));
    }
    // 3. Rider lane pose.
    if (Player* rider = player.Get()) rider->SetLaneShiftPose(d / std::max(mcf_max_yaw_angle, 0.001f));
    // 4. Body lean.
    float lean = 0.0f;
    SceneObject* chassis = mChassis.Get();
    if (!IsHorse()) {
        if (chassis) {
            // A lean target of 20 degrees rolls the chassis by -20 and turns it by 5.
            const Quat target = Quat::FromEuler(0.0f, 0.25f * d, -d);
            chassis->transform().setLocalRotation(
                Quat::Slerp(chassis->transform().localRotation(), target, std::min(8.0f * deltaTime, 1.0f)));
            // Euler angles may come back as 340 for a roll of -20, which would wreck the turn
            // value below.
            lean = Signed(chassis->transform().localEulerAngles().z);
        }
    } else {
        // Horses ease a stored angle instead of a rotation, because the same value also drives the
        // rider's mount and the turn animation.
        mLastYawAngle += (d - mLastYawAngle) * Maths::Clamp(8.0f * deltaTime, 0.0f, 1.0f);
        if (leanHandling) {
            // With lean handling the horse stays upright and the rider's mount tilts in its place.
            if (chassis) chassis->transform().setLocalRotation(Quat::Identity());
            if (Player* rider = player.Get())
                if (Transform* mount = rider->transform().parent())
                    mount->setLocalRotation(Quat::FromEuler(0.0f, 0.0f, -mLastYawAngle));
        } else if (chassis) {
            chassis->transform().setLocalRotation(
                Quat::FromEuler(0.0f, 0.25f * mLastYawAngle, -0.25f * mLastYawAngle));
        }
        lean = mLastYawAngle;
    }
    // 5. Turn value.
    const float u = (leanHandling ? lean : -lean) / mcf_max_yaw_angle;
    ExcuteAniTurn(u);
    // 6. A kart bounces and splays its rear wheels into the turn.
    if (templateRow && templateRow->type == VehicleType::kart) {
        // The sine is shifted to 0 to 2, so the chassis only ever rises above its initial
        // position; at 20 m/s the peak is 0.06.
        if (chassis)
            chassis->transform().setLocalPosition(
                mInitChassisPos +
                Vec3(0.0f, (std::sin(12.0f * Time::time()) + 1.0f) * Maths::Abs(v.z) * 0.0015f, 0.0f));
        // A positive u pushes only the right wheel outward and a negative u only the left one, by
        // 0.15 at full turn. Both start from stored positions, so the offset vanishes when the
        // turn ends.
        if (SceneObject* right = mRearwheelR.Get())
            right->transform().setLocalPosition(mInitRealwheelRPos +
                                                Vec3(std::max(0.15f * u, 0.0f), 0.0f, 0.0f));
        if (SceneObject* left = mRearwheel.Get())
            left->transform().setLocalPosition(mInitRealwheelLPos +
                                               Vec3(std::min(0.15f * u, 0.0f), 0.0f, 0.0f));
    }
    // 7. Wheel spin.
    if (SceneObject* wheel = mFrontwheel.Get(); wheel && mFrontWheelCollider)
        wheel->transform().setLocalRotation(
            wheel->transform().localRotation() *
            Quat::AngleAxis(mFrontWheelCollider->rpm() * deltaTime, Vec3::Right()));
    if (SceneObject* wheel = mRearwheel.Get(); wheel && mRearWheelCollider)
        wheel->transform().setLocalRotation(
            wheel->transform().localRotation() *
            Quat::AngleAxis(mRearWheelCollider->rpm() * deltaTime, Vec3::Right()));
    // The right-hand wheels copy the finished rotation of their partners, so each pair stays in
    // phase.
    if (SceneObject* r = mFrontwheelR.Get(); r && mFrontwheel)
        r->transform().setLocalRotation(mFrontwheel->transform().localRotation());
    if (SceneObject* r = mRearwheelR.Get(); r && mRearwheel)
        r->transform().setLocalRotation(mRearwheel->transform().localRotation());
}

// ---- the physics step ---------------------------------------------------------------------------

void Motorcycle::FixedUpdate(float step) {
    RigidBody* rb = mBody.Get();
    // A frozen match skips the whole step, including the release of a held jump pad.
    if (mMatchFrozen || !rb) return;
    ReleaseJumpPadIfPassed();
    // The order matters: the blend writes a velocity, the road constraint then corrects it, and
    // levelling comes last because the constraint may have just set the rotation freeze that it
    // tests.
    ApplyJumpSpeedBlend();
    ConstrainTheme30Road(step);
    LevelAttitude(step);
}

void Motorcycle::LevelAttitude(float step) {
    // Relies on FixedUpdate having checked the body. Yaw and roll are forced to 0 in each step, so
    // the vehicle always faces along z; its sideways motion comes from velocity alone.
    RigidBody* rb = mBody.Get();
    float pitch = transform().eulerAngles().x;
    if (rb->constraints() == BodyConstraints::FreezeRotation) {
        // Without the signed form a pitch of 340 would ease down through the long way round. As
        // -20 with a step of 0.02 it goes to -19.6.
        pitch = Signed(pitch);
        pitch -= pitch * Maths::Clamp(step, 0.0f, 1.0f);
    }
    const Quat level = Quat::FromEuler(pitch, 0.0f, 0.0f);
    // Transform and body get the same rotation, so neither overwrites the other with an older one.
    transform().setRotation(level);
    rb->setRotation(level);
}

// ---- steering factor ----------------------------------------------------------------------------

float Motorcycle::ClampTargetX() {
    // Returns the steering factor from -1 to 1 that the state steps multiply by speed, and limits
    // targetX on the way. The forked road uses its own route data instead of these two wall rays.
    if (gameWorldMap && gameWorldMap->hasTheme30Road()) return ClampCurvedRoadSteering();
    const float left = CalcBoundaryPoint(Vec3(-1.0f, 0.0f, 0.0f));
    const float right = CalcBoundaryPoint(Vec3(1.0f, 0.0f, 0.0f));
    // Where the two margins overlap in a narrow gap there is no valid range, so the target is left
    // unchanged.
    if (left <= right) targetX = Maths::Clamp(targetX, left, right);
    return Maths::Clamp((targetX - transform().position().x) * mcf_horizontal_sensitivity, -1.0f, 1.0f);
}

float Motorcycle::CalcBoundaryPoint(const Vec3& dir) {
    // Casts from slightly above the vehicle's origin.
    const Vec3 p = transform().TransformPoint(Vec3(0.0f, 0.25f, 0.0f));
    Vec3 origin;
    // High in a jump the vehicle's own ray could pass over the walls, so the first try is cast
    // from road level. It is used when p is more than 0.75 above that origin. With no wall found
    // the limit is infinite.
    float bound = 0.0f;
    if (TryRoadLevelBoundaryOrigin(p, origin) && p.y - origin.y > 0.75f && TryBoundaryHit(origin, dir, bound))
        return bound;
    if (TryBoundaryHit(p, dir, bound)) return bound;
    return dir.x < 0.0f ? Maths::NegativeInfinity : Maths::Infinity;
}

bool Motorcycle::TryRoadLevelBoundaryOrigin(const Vec3& current, Vec3& origin) const {
    origin = current;
    const Vec3 position = transform().position();
    RaycastHit hit;
    float roadY = 0.0f;
    // The ray starts 2 above the vehicle, so a road surface slightly higher than its origin is
    // still found. The map's own height is the fallback.
    if (Physics::Raycast(position + Vec3(0.0f, 2.0f, 0.0f), Vec3::Down(), hit, 80.0f, mBoundaryLayerMask,
                         QueryTriggerInteraction::Ignore))
        roadY = hit.point.y;
    else if (const GameWorldMap* map = gameWorldMap.Get())
        roadY = map->transform().position().y;
    else
        return false;
    origin.y = roadY + 0.5f;
    return true;
}

bool Motorcycle::TryBoundaryHit(const Vec3& origin, const Vec3& dir, float& boundX) const {
    RaycastHit hit;
    if (!Physics::Raycast(origin, dir, hit, Maths::Infinity, mBoundaryLayerMask,
                          QueryTriggerInteraction::Ignore))
        return false;
    const Collider* collider = hit.collider.Get();
    const bool marker = collider && collider->GetComponent<Theme30RoadBoundary>();
    return BoundFromWallHit(hit.point, hit.normal, marker, dir, boundX);
}

bool Motorcycle::BoundFromWallHit(const Vec3& hitPoint, const Vec3& hitNormal, bool marker, const Vec3& dir,
                                  float& boundX) {
    // c is the cosine between the ray and the wall's facing: 1 for a wall met squarely, near 0 for
    // one the ray grazes.
    const float c = -Vec3::Dot(dir, hitNormal);
    if (marker) {
        // The margin grows as the wall slants: 0.675 when met squarely, so a hit at x 5 on the
        // right gives 4.325. The floor of 0.25 limits it to 2.7.
        boundX = hitPoint.x + dir.x * (-0.675f / std::max(Maths::Abs(c), 0.25f));
        return true;
    }
    // A grazing ray would make the division below explode, so it sets no bound.
    if (c * c < 0.0001f) return false;
    // The extra margin is the square root of 6 times the tangent of the slant. It is 0 for c 1;
    // for c 0.9 it is about 1.19, so a hit at x 5 on the right gives a bound near 3.14.
    const float q = 6.0f / (c * c) - 6.0f;
    if (q < 0.0f) return false;
    boundX = hitPoint.x - dir.x * (std::sqrt(q) + 0.675f);
    return true;
}

// ---- the forked road ----------------------------------------------------------------------------

float Motorcycle::ClampCurvedRoadSteering() {
    GameWorldMap* map = gameWorldMap.Get();
    const Vec3 position = transform().position();
    const float x = position.x;
    const float sens = mcf_horizontal_sensitivity;
    // 1.
    const bool air = IsSteeringAirborne();
    int32_t id = 0;
    float localZ = 0.0f, originX = 0.0f;
    const bool onPiece = map && map->TryGetTheme30Road(position, id, localZ, originX);
    // The branch is chosen before the bounds are asked for, since TryBounds takes mRouteInner and
    // would otherwise measure the branch of an earlier step.
    if (onPiece) SelectTheme30Branch(position);
    roadHeading = 0.0f;
    // 2.
    float L = 0.0f, R = 0.0f;
    bool connected = false;
    const bool hasBounds =
        Theme30Route::TryBounds(map, position, mRouteInner, RoadClearance, L, R, connected);
    if (hasBounds) {
        // In the air the route's own bounds apply but the wall rays and the edge push are skipped.
        targetX = Maths::Clamp(targetX, L, R);
        if (air) return Maths::Clamp(ClampSteeringToRoadAhead(x, (targetX - x) * sens), -1.0f, 1.0f);
    } else if (air) {
        return Maths::Clamp((targetX - x) * sens, -1.0f, 1.0f);
    }
    // 3. Walls.
    RaycastHit leftHit, rightHit;
    // A slanted wall needs more room along x: normal.x 0.9 turns the margin of 0.9 into 1.0.
    // TryCurvedRoadBoundary rejects hits with a facing below 0.5, so the divisor cannot approach
    // 0.
    float lb = Maths::NegativeInfinity, rb = Maths::Infinity;
    if (TryCurvedRoadBoundary(Vec3(-1.0f, 0.0f, 0.0f), leftHit))
        lb = leftHit.point.x + 0.9f / Maths::Abs(leftHit.normal.x);
    if (TryCurvedRoadBoundary(Vec3(1.0f, 0.0f, 0.0f), rightHit))
        rb = rightHit.point.x - 0.9f / Maths::Abs(rightHit.normal.x);
    // Where the walls leave no room for both margins, the vehicle aims for the middle.
    if (lb > rb) lb = rb = (lb + rb) / 2.0f;
    targetX = Maths::Clamp(targetX, lb, rb);
    float m = sens * (targetX - x);
    // 4. Edge push back toward the road.
    if (onPiece && hasBounds && R > L) {
        const float W = R - L;
        // The push zone is 22% of the width, at most 1.2, and leaves at least 0.8 free in the
        // middle where the width allows. Width 8 gives 1.2 per side, width 1 gives 0.1, and width
        // 0.8 or less gives none.
        float t = std::min(0.22f * W, 1.2f);
        if (W - 2.0f * t < 0.8f) t = std::max((W - 0.8f) / 2.0f, 0.0f);
        if (x < L + t)
            m += Maths::Clamp(sens * (L + t - x), 0.0f, 0.25f);
        else if (x > R - t)
            m -= Maths::Clamp(sens * (x - (R - t)), 0.0f, 0.25f);
    }
    // 5. Road ahead.
    if (onPiece) {
        const RigidBody* body = mBody.Get();
        // Looks 0.1 seconds ahead but at least 0.5: at 20 m/s that is 2 metres.
        const float a = std::max(0.1f * Maths::Abs(body ? body->velocity().z : 0.0f), 0.5f);
        float La = 0.0f, Ra = 0.0f;
        bool c2 = false;
        if (Theme30Route::TryBounds(map, position + Vec3::Forward() * a, mRouteInner, RoadClearance, La, Ra,
                                    c2)) {
            // Sideways distance per metre forward is the same unit as the steering factor. At x 1
            // with the right edge at 1.5 two metres ahead, m may be at most 0.25.
            const float lo = (La - x) / a, hi = (Ra - x) / a;
            if (lo <= hi) m = Maths::Clamp(m, lo, hi);
        }
    }
    return Maths::Clamp(m, -1.0f, 1.0f);
}

bool Motorcycle::TryCurvedRoadBoundary(const Vec3& direction, RaycastHit& nearest) {
    const GameWorldMap* map = gameWorldMap.Get();
    const Vec3 p = transform().position();
    // The ray runs at the map's height plus 0.5 and not at the vehicle's, so walls are found at
    // any jump height.
    const Vec3 origin(p.x, (map ? map->transform().position().y : 0.0f) + 0.5f, p.z);
    const int count =
        Physics::RaycastAll(origin, direction, mRoadBoundaryHits, 80.0f, 1u << GameWorldUtils::Layer_Boundary,
                            QueryTriggerInteraction::Ignore);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = mRoadBoundaryHits[size_t(i)];
        // Surfaces turned more than 60 degrees away from the ray are passed over, which also
        // guarantees the callers a usable normal.x.
        if (-Vec3::Dot(direction, hit.normal) < 0.5f) continue;
        // The nearest hit is found by comparing distances, so the order of the results does not
        // matter.
        if (!found || hit.distance < nearest.distance) nearest = hit;
        found = true;
    }
    return found;
}

float Motorcycle::ClampSteeringToRoadAhead(float x, float steering) {
    const RigidBody* body = mBody.Get();
    const float a = std::max(0.1f * Maths::Abs(body ? body->velocity().z : 0.0f), 0.5f);
    float L = 0.0f, R = 0.0f;
    bool connected = false;
    if (!Theme30Route::TryBounds(gameWorldMap.Get(), transform().position() + Vec3::Forward() * a,
                                 mRouteInner, RoadClearance, L, R, connected))
        return steering;
    const float lo = (L - x) / a, hi = (R - x) / a;
    // Crossed limits give their midpoint, which may lie outside -1 to 1; the caller clamps it.
    if (lo > hi) return (lo + hi) / 2.0f;
    return Maths::Clamp(steering, lo, hi);
}

bool Motorcycle::WheelsGrounded() const {
    if (mFrontWheelCollider && mFrontWheelCollider->isGrounded()) return true;
    return mRearWheelCollider && mRearWheelCollider->isGrounded();
}

bool Motorcycle::IsSteeringAirborne() {
    const std::string state = currentStateName();
    if (state == "jumping" || state == "hangTime") return true;
    GameWorldMap* map = gameWorldMap.Get();
    RaycastHit hit;
    // A vehicle well above the road counts as airborne even while its state is still "running".
    // Otherwise the wheels decide, and one of them on the ground is enough.
    if (map && map->hasTheme30Road() && Theme30Route::HasSurface(map, transform().position(), hit) &&
        transform().position().y - hit.point.y > Theme30AirSteerClearance)
        return true;
    return !WheelsGrounded();
}

void Motorcycle::SelectTheme30Branch(const Vec3& position) {
    GameWorldMap* map = gameWorldMap.Get();
    Theme30Route::Sample outer;
    if (!Theme30Route::TrySample(map, position, false, outer)) return;
    // Off a fork everything returns to the outer route, and NaN marks that no fork is being
    // followed.
    if (!Theme30Route::IsFork(outer.id)) {
        mRouteForkCommitted = false;
        mRouteInner = false;
        mAIRouteForkStart = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    // NaN is tested separately because comparisons with it are false. A start that differs by more
    // than 0.1 means another fork, so the earlier commitment is dropped.
    if (std::isnan(mAIRouteForkStart) || Maths::Abs(mAIRouteForkStart - outer.forkStart) > 0.1f) {
        mRouteForkCommitted = false;
        mAIRouteForkStart = outer.forkStart;
    } else if (mRouteForkCommitted) {
        return;
    }
    Theme30Route::Sample inner;
    Theme30Route::TrySample(map, position, true, inner);
    float L = 0.0f, R = 0.0f;
    bool connected = false;
    Theme30Route::TryBounds(map, position, mRouteInner, RoadClearance, L, R, connected);
    // While the branches are still joined the target decides, and nothing is committed. The 0.15
    // margin stops flicker: with centres at 0 (inner) and 4 (outer), inner is taken below 1.925
    // and outer above 2.075, and the choice holds in between.
    if (connected) {
        const float di = Maths::Abs(targetX - inner.center);
        const float dout = Maths::Abs(targetX - outer.center);
        if (di + 0.15f < dout)
            mRouteInner = true;
        else if (dout + 0.15f < di)
            mRouteInner = false;
        return;
    }
    // Once the branches part, the actual position decides, and the result stays fixed for the rest
    // of this fork.
    if (Theme30Route::Contains(map, position, true, RoadClearance))
        mRouteInner = true;
    else if (Theme30Route::Contains(map, position, false, RoadClearance))
        mRouteInner = false;
    else
        mRouteInner = Maths::Abs(position.x - inner.center) < Maths::Abs(position.x - outer.center);
    mRouteForkCommitted = true;
}

float Motorcycle::ForkCarryCenter(const Vec3& position, const Theme30Route::Sample& road) {
    // Before the branches part, the lane reference is the middle of the whole joined road, so a
    // vehicle is not drawn toward either branch early.
    if (!mRouteForkCommitted) {
        float L = 0.0f, R = 0.0f;
        bool connected = false;
        if (Theme30Route::TryBounds(gameWorldMap.Get(), position, mRouteInner, RoadClearance, L, R,
                                    connected) &&
            connected)
            return (L + R) / 2.0f;
    }
    return road.center;
}

float Motorcycle::ForkLaneSlope() {
    GameWorldMap* map = gameWorldMap.Get();
    if (!map || !map->hasTheme30Road()) return 0.0f;
    const Vec3 p = transform().position();
    const Vec3 ahead = p + Vec3(0.0f, 0.0f, 0.5f);
    Theme30Route::Sample here, there;
    if (!Theme30Route::TrySample(map, p, mRouteInner, here) ||
        !Theme30Route::TrySample(map, ahead, mRouteInner, there))
        return 0.0f;
    // Both points must lie on a fork, so entering or leaving one causes no sudden sideways pull.
    if (!Theme30Route::IsFork(here.id) || !Theme30Route::IsFork(there.id)) return 0.0f;
    // The centre shift over 0.5 metres, doubled, is the shift per metre: centres 1.0 and 1.1 give
    // 0.2.
    return Maths::Clamp((ForkCarryCenter(ahead, there) - ForkCarryCenter(p, here)) * 2.0f, -0.8f, 0.8f);
}

bool Motorcycle::TryAIRoad(Theme30Route::Sample& road) const {
    return Theme30Route::TrySample(gameWorldMap.Get(), transform().position(), mRouteInner, road);
}

int Motorcycle::SweepSamples(float forwardSpeed, float step) {
    // About one sample per metre travelled: 30 m/s over 0.02 seconds is 0.6, so 1 sample. At least
    // one is needed because the caller divides by the count.
    return std::clamp(int(std::ceil(Maths::Abs(forwardSpeed) * step)), 1, 32);
}

void Motorcycle::Level(RigidBody& rb) {
    // Spin is removed along with the tilt. The constraint set at the end also makes LevelAttitude
    // hold the pitch level.
    rb.setAngularVelocity(Vec3());
    rb.setRotation(Quat::Identity());
    transform().setRotation(Quat::Identity());
    rb.setConstraints(BodyConstraints::FreezeRotation);
}

void Motorcycle::LandOnRoad() {
    // Raised before the flag is cleared; clearing it keeps a second landing call from raising the
    // exit event again.
    if (mNeedEnterHangTime && onHangTimeExit.HasListeners()) onHangTimeExit.Raise();
    mNeedEnterHangTime = false;
    if (mMainFSM) mMainFSM->setNextState("running");
}

void Motorcycle::ConstrainTheme30Road(float step) {
    GameWorldMap* map = gameWorldMap.Get();
    RigidBody* rb = mBody.Get();
    if (!mIsPlaying || !map || !map->hasTheme30Road() || !rb || rb->isKinematic()) return;
    // 1.
    Vec3 p = rb->position();
    // Must precede TryBounds, which measures the branch selected here.
    SelectTheme30Branch(p);
    float L = 0.0f, R = 0.0f;
    bool connected = false;
    if (!Theme30Route::TryBounds(map, p, mRouteInner, RoadClearance, L, R, connected)) return;
    // 2.
    Vec3 v = rb->velocity();
    const float cx = Maths::Clamp(p.x, L, R);
    // 3. Back onto the surface.
    RaycastHit hit;
    // The surface is looked up under the clamped x, so a vehicle just past the edge still finds
    // the road it belongs to.
    if (Theme30Route::HasSurface(map, Vec3(cx, p.y, p.z), hit)) {
        float height = p.y;
        // Only a drop of more than 0.5 below the surface counts as fallen through; the vehicle
        // then returns to 0.15 above it, and any downward speed is removed.
        if (p.y < hit.point.y - 0.5f) {
            v.y = std::max(v.y, 0.0f);
            Level(*rb);
            LandOnRoad();
            targetX = cx;
            height = hit.point.y + 0.15f;
        }
        const Vec3 placed(cx, height, p.z);
        // Skips position writes for mere rounding differences.
        if ((placed - p).SqrMagnitude() > 1e-10f) {
            rb->setPosition(placed);
            transform().setPosition(placed);
            p = placed;
            targetX = Maths::Clamp(targetX, L, R);
        }
    } else {
        // 4.
        CatchForkGap(p, v);
    }
    // 5. Sideways sweep, so a fast vehicle cannot leave the road between two steps.
    const int n = SweepSamples(v.z, step);
    float lo = Maths::NegativeInfinity, hi = Maths::Infinity;
    for (int i = 1; i <= n; ++i) {
        const float t = step * float(i) / float(n);
        float Li = 0.0f, Ri = 0.0f;
        bool c = false;
        if (Theme30Route::TryBounds(map, p + Vec3(0.0f, 0.0f, v.z * t), mRouteInner, RoadClearance, Li, Ri,
                                    c)) {
            // Each sample limits the sideways speed that still lands within the road at time t.
            // From x 2 with the right edge at 2.1 after 0.02 seconds, v.x may be at most 5. The
            // tightest limits of all samples are kept; t is above 0 because i starts at 1.
            lo = std::max(lo, (Li - p.x) / t);
            hi = std::min(hi, (Ri - p.x) / t);
        }
    }
    // If no single speed satisfies all samples, the midpoint of the crossed limits is used.
    // Without any valid sample the limits are infinite and v.x stays as it was.
    v.x = lo <= hi ? Maths::Clamp(v.x, lo, hi) : (lo + hi) / 2.0f;
    rb->setVelocity(v);
}

bool Motorcycle::CatchForkGap(Vec3& position, Vec3& velocity) {
    GameWorldMap* map = gameWorldMap.Get();
    RigidBody* rb = mBody.Get();
    // A vehicle rising faster than 0.5 is jumping and must not be pulled down. On success both
    // arguments are rewritten, so the caller's sweep continues from the corrected state.
    if (velocity.y > 0.5f || !rb) return false;
    Theme30Route::Sample outer, inner;
    if (!Theme30Route::TrySample(map, position, false, outer) || !Theme30Route::IsFork(outer.id))
        return false;
    if (!Theme30Route::TrySample(map, position, true, inner)) return false;
    const bool nearInner = Maths::Abs(position.x - inner.center) <= Maths::Abs(position.x - outer.center);
    const Theme30Route::Sample& branch = nearInner ? inner : outer;
    float x = branch.ClampX(position.x, RoadClearance);
    RaycastHit hit;
    // Tries the nearest point within the branch first and its centre second, which keeps the
    // sideways jump as small as possible.
    if (!Theme30Route::HasSurface(map, Vec3(x, position.y, position.z), hit)) {
        x = branch.center;
        if (!Theme30Route::HasSurface(map, Vec3(x, position.y, position.z), hit)) return false;
    }
    // Still too high above the road: the fall goes on, and a later step may catch it.
    if (position.y - hit.point.y > 0.45f) return false;
    // The height is only ever raised, to at least 0.15 above the surface.
    position = Vec3(x, std::max(position.y, hit.point.y + 0.15f), position.z);
    velocity.y = std::max(velocity.y, 0.0f);
    mRouteInner = nearInner;
    // Committed together with the branch, so SelectTheme30Branch does not choose again on this
    // fork and send the vehicle back across the gap.
    mRouteForkCommitted = true;
    targetX = x;
    rb->setPosition(position);
    transform().setPosition(position);
    Level(*rb);
    LandOnRoad();
    return true;
}
