/*
 * Drives a traffic car, brakes it for whatever stands ahead, and breaks it into debris when
 * something on the motor layer hits it. Serialize stores the starting heading, and Enter prepares
 * the body, the hit box and the look-ahead box the driving needs. Update sets speed and steering,
 * FixedUpdate corrects heading and position at the physics steps, and both ask TryFollowRoad,
 * which shares the remembered branch and fork state. The first hit ends the driving and passes
 * through Shatter to the debris methods.
 */
#include "game/world/MapElementVehicle.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/world/CurvedWorldVisual.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/LevelMapEntry.h"
#include "game/world/VehicleDebrisLaunch.h"

namespace {

constexpr const char* sLightsName = "frontlights";
// Serves both as the margin of the branch tests and as the half width of the band in which a car
// keeps its branch.
constexpr float sBranchMargin = 0.4f;
constexpr Color sDebrisColor(0.45f, 0.45f, 0.45f, 1.0f);

Vec3 Flat(const Vec3& v) {
    return Vec3(v.x, 0, v.z);
}

}  // namespace

// A fresh host starts without the listeners of an earlier one's scenes.
const bool MapElementVehicle::sResetRegistered =
    HostStatics::Add([] { MapElementVehicle::onBeStriked.RemoveAll(); });

void MapElementVehicle::OnCreate() {
    (void)sResetRegistered;
    // Road edges stand on the Boundary layer; a car must never stop for them.
    mMask &= ~int32_t(1u << GameWorldUtils::Layer_Boundary);
    CurvedWorldVisual::Apply(&object());
}

// Only the yaw is read. It is kept apart from the transform, because following a road turns the
// car away from it.
void MapElementVehicle::Serialize(const LevelMapEntry& entry) {
    MapElement::Serialize(entry);
    const int32_t ry = entry.Integer("ry");
    mInitEulerAngles = Vec3(0, float(ry), 0);
    transform().setLocalEulerAngles(mInitEulerAngles);
}

nlohmann::ordered_json MapElementVehicle::ToJson() const {
    nlohmann::ordered_json out = MapElement::ToJson();
    // On the forked road the placement turned the car to its branch; the file keeps its own heading.
    const float ry = mRoadMap ? mInitEulerAngles.y : transform().localEulerAngles().y;
    // Rounded because Serialize reads the heading back as an integer.
    out["ry"] = Maths::RoundToInt(ry);
    return out;
}

// A heading of 0 gives cosine 1, along the road; 180 gives -1, against it. The stored heading is
// used, since the current rotation is itself derived from this answer.
bool MapElementVehicle::DrivesAgainstRoad() const {
    return std::cos(mInitEulerAngles.y * Maths::Deg2Rad) < 0;
}

void MapElementVehicle::Enter() {
    isRunning = true;
    mSelfTrans = Ref<Transform>(&transform());
    RigidBody* body = GetComponent<RigidBody>();
    if (!body) throw std::runtime_error("[MapElementVehicle] " + name() + " has no rigid body on its root");
    mRigidbody = Ref<RigidBody>(body);
    body->setCenterOfMass(Vec3());
    // Contacts cannot turn the car; its heading comes from Update and FixedUpdate alone.
    body->setConstraints(BodyConstraints::FreezeRotation);
    body->setIsKinematic(false);
    // The parts stop colliding on their own: the root's box stands for them all.
    for (MeshRenderer* renderer : object().GetComponentsInChildren<MeshRenderer>(false))
        if (Collider* own = renderer->GetComponent<Collider>()) own->setEnabled(false);
    // Must come before the bounds are read below, so that the look-ahead box matches the fitted
    // collider.
    FitRootColliderToVisual();

    // The box is preferred; another collider serves when the fit found nothing to enclose and
    // added none.
    Collider* root = GetComponent<BoxCollider>();
    if (!root) root = GetComponent<Collider>();
    if (!root) throw std::runtime_error("[MapElementVehicle] " + name() + " has no collider on its root");
    const Bounds b = root->bounds();
    // The centre is stored in local space and turned back into world space at each cast, while the
    // size stays as measured here. These are half extents: 0.9, 0.7, 2.0 become 0.95, 0.75, 1.95.
    mBoxCastCenter = transform().InverseTransformPoint(b.center);
    // A hair wider and taller than the car, a hair shorter, so the car never sees itself.
    mBoxCastSize = Vec3(b.extents.x + 0.05f, b.extents.y + 0.05f, b.extents.z - 0.05f);
}

// Leaves out the lights' subtree and any node named as a collider or light. The hit box and the
// debris share this test, so the car is hit and breaks by the same parts.
bool MapElementVehicle::IsBodyPart(const Transform& node) const {
    if (Transform* lights = transform().Find(sLightsName))
        if (node.IsChildOf(*lights)) return false;
    const std::string& n = node.object().name();
    return !Strings::Contains(n, "collider", true) && !Strings::Contains(n, "light", true);
}

// Encloses the world bounds of the body parts in the car's own space. On a turned car the result
// can be larger than the parts, because each world box is already a loose fit.
Bounds MapElementVehicle::ComputeLocalHitBounds() const {
    Bounds box;
    bool any = false;
    const Mat4 toLocal = transform().worldToLocalMatrix();
    for (const Renderer* renderer : object().GetComponentsInChildren<Renderer>(true)) {
        if (!IsBodyPart(renderer->transform())) continue;
        const Bounds w = renderer->bounds();
        const Vec3 lo = w.Min(), hi = w.Max();
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner: 5 is binary 101, so it takes the high x, the low y
            // and the high z. All eight are needed, since a rotation can make any of them the
            // extreme one.
            const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
            const Vec3 p = toLocal.MultiplyPoint3x4(corner);
            // The first corner starts the box; growing a default one would draw in a point that
            // belongs to no part.
            if (!any) {
                box = Bounds(p, Vec3());
                any = true;
            } else {
                box.Encapsulate(p);
            }
        }
    }
    return box;
}

void MapElementVehicle::FitRootColliderToVisual() {
    const Bounds box = ComputeLocalHitBounds();
    const Vec3 size = box.extents * 2.0f;
    // A diagonal under 0.001 means there is nothing to fit, and the colliders stay as they are.
    if (size.SqrMagnitude() < 1e-6f) return;
    BoxCollider* collider = GetComponent<BoxCollider>();
    if (!collider) collider = object().AddComponent<BoxCollider>();
    collider->setCenter(box.center);
    collider->setSize(size);
    collider->setEnabled(true);
    if (MeshCollider* mesh = GetComponent<MeshCollider>()) mesh->setEnabled(false);
}

// Ties the car to a road and a branch, and remembers its sideways offset and any fork it stands
// on. If the road has no sample here, the car is still bound but the offset is left alone.
void MapElementVehicle::BindTheme30Road(GameWorldMap& map, bool inner) {
    mRoadMap = Ref<GameWorldMap>(&map);
    mRoadInner = inner;
    mForkCommitted = false;
    // NaN stands for no known fork; the later checks test for it before using the value.
    mForkStart = std::numeric_limits<float>::quiet_NaN();
    const Vec3 p = transform().position();
    Theme30Route::Sample s;
    if (!Theme30Route::TrySample(&map, p, inner, s)) return;
    // The car keeps this distance from the centre from now on: at x 3.5 with the centre at 2, it
    // holds 1.5.
    mLateralOffset = p.x - s.center;
    if (!Theme30Route::IsFork(s.id)) return;
    mForkStart = s.forkStart;
    // Subtracting the fork's own curve leaves its x origin: a centre at 12 where the curve gives 4
    // means 8. TryRoadSample adds the curve back at other distances.
    mForkOriginX = s.center - Theme30Route::ForkCenter(p.z - mForkStart, inner);
    float minX, maxX;
    bool connected = false;
    Theme30Route::TryBounds(&map, p, inner, sBranchMargin, minX, maxX, connected);
    // In the middle of a fork the car keeps its branch; where the branches meet it may still change.
    mForkCommitted = !connected;
}

// Settles which branch the car follows. The choice stays open where the branches touch and is
// fixed once they part, so the car cannot jump across the space between them.
void MapElementVehicle::SelectBranch(const Vec3& p) {
    GameWorldMap* map = mRoadMap.Get();
    Theme30Route::Sample outer;
    if (!Theme30Route::TrySample(map, p, false, outer)) return;
    // Off the fork all its state is forgotten and the car counts as outer again, ready for the
    // next fork.
    if (!Theme30Route::IsFork(outer.id)) {
        mRoadInner = false;
        mForkCommitted = false;
        mForkStart = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    mForkOriginX = outer.center - Theme30Route::ForkCenter(p.z - outer.forkStart, false);
    // A start more than 0.1 away belongs to another fork, so an earlier commitment no longer
    // holds. On the same fork, a committed car is done here.
    if (std::isnan(mForkStart) || Maths::Abs(mForkStart - outer.forkStart) > 0.1f) {
        mForkCommitted = false;
        mForkStart = outer.forkStart;
    } else if (mForkCommitted) {
        return;
    }
    Theme30Route::Sample inner;
    Theme30Route::TrySample(map, p, true, inner);
    float minX, maxX;
    bool connected = false;
    Theme30Route::TryBounds(map, p, mRoadInner, sBranchMargin, minX, maxX, connected);
    if (connected) {
        // The lower x side is the inner branch. With the middle at 10, below 9.6 selects inner and
        // above 10.4 outer; between them the present branch stays, so the car does not flicker
        // from one to the other.
        const float mid = (inner.center + outer.center) * 0.5f;
        if (p.x < mid - sBranchMargin)
            mRoadInner = true;
        else if (p.x > mid + sBranchMargin)
            mRoadInner = false;
        mForkCommitted = false;
        return;
    }
    // Inner is tried first, then outer; a car on neither takes the branch with the nearer centre.
    // The choice is then fixed for this fork.
    if (Theme30Route::Contains(map, p, true, sBranchMargin))
        mRoadInner = true;
    else if (Theme30Route::Contains(map, p, false, sBranchMargin))
        mRoadInner = false;
    else
        mRoadInner = Maths::Abs(p.x - inner.center) < Maths::Abs(p.x - outer.center);
    mForkCommitted = true;
}

// Samples the road itself when it can, and otherwise rebuilds the sample from the remembered fork.
// It fails when no fork is known or the position lies outside its length.
bool MapElementVehicle::TryRoadSample(const Vec3& p, Theme30Route::Sample& s) const {
    if (Theme30Route::TrySample(mRoadMap.Get(), p, mRoadInner, s)) return true;
    // Discards whatever the failed attempt may have left in the sample.
    s = Theme30Route::Sample{};
    if (std::isnan(mForkStart)) return false;
    const float dz = p.z - mForkStart;
    if (dz < 0 || dz > Theme30Route::sForkLength) return false;
    // The fork's pieces are gone (behind the player, or not built yet): the fork is analytic, so
    // the car keeps following it from what it remembered.
    s.id = 4;
    s.inner = mRoadInner;
    s.center = mForkOriginX + Theme30Route::ForkCenter(dz, mRoadInner);
    s.halfWidth = Theme30Route::Width(4, dz, mRoadInner);
    s.slope = Theme30Route::Slope(4, dz, mRoadInner);
    s.forkStart = mForkStart;
    return true;
}

// Gives the road's heading, the x the car wants and the nearest x it may have. The outputs are set
// only when it returns true; an unbound car, or one with no speed, does not follow.
bool MapElementVehicle::TryFollowRoad(const Vec3& p, Quat& heading, float& targetX, float& clampedX) {
    if (!mRoadMap || MaxVelocity <= 0) return false;
    SelectBranch(p);
    Theme30Route::Sample s;
    if (!TryRoadSample(p, s)) return false;
    // The slope is sideways travel per unit of z: 0.5 gives the direction (0.5, 0, 1), negated for
    // a car that drives against the road.
    Vec3 d(s.slope, 0, 1);
    if (DrivesAgainstRoad()) d = -d;
    heading = Quat::LookRotation(d, Vec3::Up());
    // Half sizes to fall back on while Enter has not yet measured the car.
    const float hx = mBoxCastSize.x > 0.01f ? mBoxCastSize.x : 0.9f;
    const float hz = mBoxCastSize.z > 0.01f ? mBoxCastSize.z : 1.6f;
    // On a straight stretch the slope is 0 and the margin is simply hx + 0.35, so 1.3 for a half
    // width of 0.95.
    const float slope2 = s.slope * s.slope;
    // ClampX widens the margin by sqrt(1 + slope^2): the car keeps its half extent across the
    // slanted branch plus 0.35 from each edge.
    const float m = (hx + hz * Maths::Abs(s.slope)) / (slope2 + 1) + 0.35f / std::sqrt(slope2 + 1);
    // Update steers gently towards the first value, while FixedUpdate uses the second as a hard
    // limit.
    targetX = s.ClampX(s.center + mLateralOffset, m);
    clampedX = s.ClampX(p.x, m);
    return true;
}

void MapElementVehicle::Update(float dt) {
    if (!isRunning) return;
    RigidBody* body = mRigidbody.Get();
    if (!body) return;
    Transform& t = transform();
    Quat heading;
    float targetX = 0, clampedX = 0;
    const bool following = TryFollowRoad(t.position(), heading, targetX, clampedX);
    // The turn comes first, because the forward direction and the cast's centre below depend on
    // it.
    if (following) t.setRotation(heading);

    const Vec3 forward = t.forward();
    RaycastHit hit;
    // The box keeps the world axes, whatever the car's heading.
    const bool blocked = Physics::BoxCast(t.TransformPoint(mBoxCastCenter), mBoxCastSize, forward, hit,
                                          Quat::Identity(), cBoxCastDistance, uint32_t(mMask));
    const float target = blocked ? 0.0f : MaxVelocity;
    // Braking is twice as quick as speeding up again.
    const float rate = blocked ? 2.0f : 1.0f;
    // The clamp makes a long frame land on the target instead of passing it. When blocked, a step
    // of 0.02 gives 0.04, so a speed of 10 falls to 9.6.
    const float k = Maths::Clamp(rate * dt, 0.0f, 1.0f);
    if (following) {
        // Only the speed along the new heading carries over, never below 0. On a straight road
        // this drops the previous frame's sideways correction, so corrections do not pile up.
        float s = Maths::Max(0.0f, Vec3::Dot(forward, mCurrentVelocity));
        s += (target - s) * k;
        const float limit = Maths::Max(s, 6.0f);
        // Proportional steering with a cap: at speed 10, an error of 0.1 gives 1.6 sideways, and
        // an error of 1 would give 16 but is held to 10. The limit never drops below 6, so a slow
        // car can still return to its lane.
        const float lateral = Maths::Clamp((targetX - t.position().x) * 16.0f, -limit, limit);
        mCurrentVelocity = forward * s + Vec3(lateral, 0, 0);
    } else {
        mCurrentVelocity += (forward * target - mCurrentVelocity) * k;
    }
    // The velocity is remembered here and never read back from the body, so any push from a
    // contact is overwritten at the next frame.
    body->setVelocity(mCurrentVelocity);
}

void MapElementVehicle::FixedUpdate(float) {
    if (!isRunning) return;
    RigidBody* body = mRigidbody.Get();
    if (!body) return;
    Transform& t = transform();
    Quat heading;
    float targetX = 0, clampedX = 0;
    // The body's position is used rather than the transform's, since it is the body that gets
    // moved back onto the road. Without a road to follow, the car returns to its stored heading.
    if (TryFollowRoad(body->position(), heading, targetX, clampedX)) {
        t.setRotation(heading);
        const Vec3 p = body->position();
        // Differences up to 0.001 are left alone, so rounding does not cause a position write at
        // every step.
        if (Maths::Abs(clampedX - p.x) > 0.001f) body->setPosition(Vec3(clampedX, p.y, p.z));
    } else {
        t.setRotation(Quat::FromEuler(mInitEulerAngles));
    }
}

void MapElementVehicle::OnCollisionEnter(const Collision& collision) {
    if (!isRunning || collision.layer() != GameWorldUtils::Layer_Motor) return;
    // Contacts come per collider pair, and a pair that first touches in a later physics step of
    // this frame brings its own: the car is used up at the first, before it is removed.
    isRunning = false;
    Shatter(collision);
}

// Turns the body parts into debris, plays the explosion and removes the car, then tells the
// listeners.
void MapElementVehicle::Shatter(const Collision& collision) {
    if (SceneObject* lights = QZUtils::FindObjectByNameInAllChildren(&object(), sLightsName))
        lights->SetActive(false);
    // Pieces move under the car's parent as they become debris: walk a list taken beforehand.
    const std::vector<MeshRenderer*> renderers = object().GetComponentsInChildren<MeshRenderer>(false);
    std::vector<Ref<MeshRenderer>> pieces;
    pieces.reserve(renderers.size());
    for (MeshRenderer* r : renderers)
        pieces.emplace_back(r);
    for (const Ref<MeshRenderer>& ref : pieces) {
        MeshRenderer* renderer = ref.Get();
        if (!renderer || !renderer->enabled() || !IsBodyPart(renderer->transform())) continue;
        // Colours the renderer's own material, so other cars of the same kind keep theirs.
        if (std::shared_ptr<Material> own = renderer->material()) own->setColor(sDebrisColor);
        AddRigidbody(*renderer, collision);
    }
    // Moved to the car's parent, since it would otherwise be destroyed with the car.
    if (Transform* effect = GameManager::PlayITOEffect("baozha", &transform(), 3.0f))
        effect->SetParent(transform().parent(), true);
    // The listeners still receive the car after this call, so the removal has to be a deferred
    // one; DestroyImmediate would not do here.
    World::Current().Destroy(&object());
    if (onBeStriked.HasListeners()) onBeStriked.Raise(*this, collision);
}

// Frees one part from the car and gives it a body. A part that already has a body, or gets no
// usable collider, stays under the car and goes with it.
void MapElementVehicle::AddRigidbody(Renderer& renderer, const Collision& collision) {
    SceneObject& piece = renderer.object();
    if (piece.GetComponent<RigidBody>()) return;
    Collider* collider = piece.GetComponent<Collider>();
    bool launch = true;
    if (auto* mesh = dynamic_cast<MeshCollider*>(collider); mesh && mesh->convex() && mesh->hasMesh())
        launch = false;  // a part with its own hull drops where it is
    else
        collider = EnsureDebrisCollider(piece, renderer);
    if (!collider) return;
    // Leaves the car before the car is destroyed, keeping its place in the world.
    piece.transform().SetParent(transform().parent(), true);
    // Enter switched the parts' colliders off, so the piece needs its own turned on again.
    collider->setEnabled(true);
    RigidBody* body = piece.AddComponent<RigidBody>();
    body->setInterpolation(BodyInterpolation::Interpolate);
    body->setMass(16.0f);
    body->setDrag(0.3f);
    body->setCollisionDetection(CollisionDetection::Continuous);
    if (launch) LaunchDebris(*body, collision);
}

// Tries the piece's own collider, then a convex hull of its mesh, then a box. Returns null when
// even the box would have no size.
Collider* MapElementVehicle::EnsureDebrisCollider(SceneObject& object, Renderer& renderer) {
    if (Collider* own = object.GetComponent<Collider>()) return own;
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    const std::shared_ptr<Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    const size_t count = mesh ? mesh->vertices().size() : 0;
    // A mesh of 255 vertices still tries a hull; one of 256 goes straight to the box.
    if (count >= 1 && count <= 255) {
        MeshCollider* hull = object.AddComponent<MeshCollider>();
        hull->setConvex(true);
        hull->SetMesh(mesh->vertices(), mesh->triangles());
        if (hull->hasMesh()) return hull;
        // Removed at once, so the failed hull does not sit beside the box added next.
        World::Current().DestroyImmediate(hull);
    }
    BoxCollider* box = object.AddComponent<BoxCollider>();
    Transform& t = object.transform();
    if (mesh) {
        box->setCenter(mesh->bounds().center);
        box->setSize(mesh->bounds().extents * 2.0f);
    } else {
        const Bounds w = renderer.bounds();
        Vec3 size = w.extents * 2.0f;
        const Vec3 scale = t.lossyScale();
        // World size divided by scale gives local size: 3 at scale 1.5 is 2. An axis with almost
        // no scale is left undivided to avoid a huge result.
        for (int i = 0; i < 3; ++i)
            if (Maths::Abs(scale[i]) > 1e-4f) size[i] /= scale[i];
        box->setCenter(t.InverseTransformPoint(w.center));
        box->setSize(size);
    }
    if (box->size().SqrMagnitude() < 1e-6f) {
        World::Current().DestroyImmediate(box);
        return nullptr;
    }
    return box;
}

// Throws a piece along the striking body's motion and away from the contact point, with some lift
// and a random spin.
void MapElementVehicle::LaunchDebris(RigidBody& body, const Collision& collision) {
    Transform& t = body.transform();
    const bool contact = collision.contactCount() > 0;
    const Vec3 p = contact ? collision.GetContact(0).point : body.position();
    Vec3 n = Flat(contact ? collision.GetContact(0).normal : t.forward());
    // A nearly vertical normal has almost no horizontal part left, so the piece's own forward
    // direction replaces it.
    if (n.SqrMagnitude() < 0.01f) n = t.forward();
    n = n.Normalized();

    const RigidBody* other = collision.rigidBody();
    Vec3 v = other ? Flat(other->velocity()) : Vec3();
    const float speed = v.Magnitude();
    // A slow or missing striker still throws pieces at 14 along n, while one at 40 is scaled down
    // to 26 with its direction kept.
    if (speed < 5.0f)
        v = n * 14.0f;
    else if (speed > 26.0f)
        v = v * (26.0f / speed);
    Vec3 a = Flat(body.position() - p);
    // A piece almost at the contact point has no clear direction away from it, so it takes n.
    a = a.SqrMagnitude() >= 0.05f ? a.Normalized() : n;

    // With v at 20 and a the same way, the horizontal part is 16 + 5 = 21; with 6 upwards the
    // length is about 21.8, under the cap of 28.
    const Vec3 launch = Vec3::ClampMagnitude(0.8f * v + 5.0f * a + Vec3(0, 6, 0), 28.0f);
    Random& random = Random::Global();
    // Drawn in separate statements, because C++ does not fix the order in which function arguments
    // are evaluated, and the random sequence would depend on it.
    const float sx = random.Range(-7.0f, 7.0f);
    const float sy = random.Range(-3.0f, 3.0f);
    const float sz = random.Range(-7.0f, 7.0f);
    const Vec3 spin(sx, sy, sz);

    t.setPosition(t.position() + Vec3(0, 0.2f, 0));
    // The transform was just raised by 0.2; the body is given the same position so the two agree.
    body.setPosition(t.position());
    body.setVelocity(launch);
    body.setAngularVelocity(spin);
    // The new body joins the simulation at the next step, which may reset what was set here.
    VehicleDebrisLaunch* again = t.object().AddComponent<VehicleDebrisLaunch>();
    again->velocity = launch;
    again->angularVelocity = spin;
}
