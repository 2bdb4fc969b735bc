/*
 * Runs a pedestrian as a small state machine of idle, walk and turn until a moving body hits it
 * and physics takes over its bones. Enter has to come first: it caches the components and requests
 * idle, after which Update ticks the machine and the obstacle test picks the next state. On a
 * bound forked road, LateUpdate then corrects the position the frame arrived at and may replace
 * the requested state. OnTriggerEnter works out the throw and hands it to Death, which stops the
 * behaviour and detaches the skeleton that OnDestroy later removes.
 */
#include "game/world/MapElementWalker.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/LiteFSM.h"
#include "game/app/kit/LiteFSMState.h"
#include "game/app/kit/QZUtils.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/LevelMapEntry.h"
#include "game/world/Theme30Route.h"

namespace {

constexpr const char* sWarningPath = "Entities/Information/warning";
constexpr const char* sSkeletonName = "Bip001";
constexpr const char* sPelvisName = "Bip001 Pelvis";

Vec3 Flat(const Vec3& v) {
    return Vec3(v.x, 0, v.z);
}

}  // namespace

// A fresh host starts without the listeners of an earlier one's scenes.
const bool MapElementWalker::sResetRegistered =
    HostStatics::Add([] { MapElementWalker::onBeStriked.RemoveAll(); });

// Defined here, where LiteFSM is a complete type; the header only forward-declares it, and the
// unique_ptr member cannot delete an incomplete type.
MapElementWalker::MapElementWalker() = default;
MapElementWalker::~MapElementWalker() = default;

// The pelvis is known only after Enter, so until then the base value is used.
float MapElementWalker::refz() const {
    if (const Transform* pelvis = mRagdollTrans.Get()) return pelvis->position().z;
    return MapElement::refz();
}

void MapElementWalker::Serialize(const LevelMapEntry& entry) {
    (void)sResetRegistered;
    MapElement::Serialize(entry);
    const int32_t ry = entry.Integer("ry");
    // Must follow the base call, which sets the position. A lift of zero leaves the height from
    // the file untouched.
    if (groundLift != 0) {
        Vec3 p = transform().localPosition();
        p.y = groundLift;
        transform().setLocalPosition(p);
    }
    transform().setLocalEulerAngles(Vec3(0, float(ry), 0));
    if (!hasWarning) return;
    SceneObject* marker = QZUtils::Instantiate(sWarningPath, &transform());
    mWarning = Ref<Transform>(&marker->transform());
    // Scaled time: the marker stops with the race's pause.
    Tweens::LocalMoveY(marker->transform(), 0.5f, 0.3f)
        .SetRelative()
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

nlohmann::ordered_json MapElementWalker::ToJson() const {
    nlohmann::ordered_json out = MapElement::ToJson();
    // Takes the current heading, so turns made since loading are included. Rounded because
    // Serialize reads whole degrees: 89.7 is written as 90.
    out["ry"] = Maths::RoundToInt(transform().localEulerAngles().y);
    return out;
}

void MapElementWalker::Enter() {
    isRunning = true;
    object().setLayer(GameWorldUtils::Layer_Walker);
    mSelfTrans = Ref<Transform>(&transform());
    Animator* animator = GetComponent<Animator>();
    Collider* collider = GetComponent<Collider>();
    SceneObject* pelvis = QZUtils::FindObjectByNameInAllChildren(&object(), sPelvisName);
    if (!animator || !collider || !pelvis)
        throw std::runtime_error("[MapElementWalker] " + name() +
                                 " needs an animator and a collider on its root and a \"Bip001 Pelvis\"");
    mMainAnimator = Ref<Animator>(animator);
    mMainCollider = Ref<Collider>(collider);
    collider->setIsTrigger(true);
    animator->setApplyRootMotion(false);
    // Decides who moves the figure: a humanoid rig walks by its animation's root motion, any other
    // is stepped forward in WalkUpdate.
    mUseRootMotion = animator->isHuman();
    mRagdollTrans = Ref<Transform>(&pelvis->transform());
    const Vec3 e = collider->bounds().extents;
    // Tall enough to see a low kerb or a motorcycle's wheel, whatever the figure's height.
    mBoxCastSize = Vec3(e.x + 0.05f, e.y + 1.0f, e.z + 0.05f);

    mGameFSM = std::make_unique<LiteFSM>();
    mGameFSM->Add(
        "walk", [this](LiteFSMState& s) { WalkEnter(s); }, [this](LiteFSMState& s) { WalkUpdate(s); },
        [this](LiteFSMState& s) { WalkExit(s); });
    mGameFSM->Add(
        "idle", [this](LiteFSMState& s) { IdleEnter(s); }, [this](LiteFSMState& s) { IdleUpdate(s); },
        nullptr);
    mGameFSM->Add(
        "turn", [this](LiteFSMState& s) { TurnEnter(s); }, nullptr, nullptr);
    // Starting in idle gives the walker a random pause before its first obstacle check.
    mGameFSM->setNextState("idle");
    mAnimatorWalkingID = Animator::StringToHash("walking");
}

void MapElementWalker::BindTheme30Road(GameWorldMap& map, bool inner) {
    mRoadMap = Ref<GameWorldMap>(&map);
    mRoadInner = inner;
    // Gives LateUpdate a place to return to even if its very first check fails.
    mLastRoadPosition = transform().position();
}

// The animator's flag is the only record of walking. Turning sets it too, so this is also true in
// the "turn" state.
bool MapElementWalker::isWalking() const {
    const Animator* animator = mMainAnimator.Get();
    return animator && animator->GetBool(mAnimatorWalkingID);
}

void MapElementWalker::setIsWalking(bool walking) {
    if (Animator* animator = mMainAnimator.Get()) animator->SetBool(mAnimatorWalkingID, walking);
}

std::string MapElementWalker::stateName() const {
    if (!mGameFSM || !mGameFSM->CurState()) return {};
    return mGameFSM->CurState()->Name;
}

SceneObject* MapElementWalker::warning() const {
    const Transform* t = mWarning.Get();
    return t ? &t->object() : nullptr;
}

SceneObject* MapElementWalker::thrownBody() const {
    return mThrownBody.Get();
}

void MapElementWalker::Update(float dt) {
    if (isRunning && mGameFSM) mGameFSM->Update(dt);
}

void MapElementWalker::IdleEnter(LiteFSMState&) {
    setIsWalking(false);
    // A new pause is drawn on each entry, so walkers placed together do not set off in step. With
    // 1.2 drawn, the check comes on the first tick past 1.2 seconds.
    mNextCheckTickTime = Random::Global().Range(0.5f, 2.5f);
}

void MapElementWalker::IdleUpdate(LiteFSMState& state) {
    if (state.TickTime > mNextCheckTickTime) mGameFSM->setNextState(HasObstacleInView() ? "turn" : "walk");
}

void MapElementWalker::WalkEnter(LiteFSMState&) {
    setIsWalking(true);
    if (mUseRootMotion)
        if (Animator* animator = mMainAnimator.Get()) animator->setApplyRootMotion(true);
}

void MapElementWalker::WalkUpdate(LiteFSMState& state) {
    if (!mUseRootMotion) {
        Transform& t = transform();
        const Vec3 f = Flat(t.forward());
        // The length check avoids normalising a near-zero vector when the figure faces almost
        // straight up or down. At 60 frames a second the step is 1.2 / 60 = 0.02 m.
        if (f.SqrMagnitude() > 1e-4f)
            t.setPosition(t.position() + f.Normalized() * (cGenericWalkSpeed * state.DeltaTime));
        // On the forked road the late step sets the height from the surface.
        if (!mRoadMap) {
            Vec3 p = t.localPosition();
            p.y = groundLift;
            t.setLocalPosition(p);
        }
    }
    // A blocked walker does not turn at once: it idles for a new random pause, and turns only if
    // the way is still blocked then.
    if (HasObstacleInView()) mGameFSM->setNextState("idle");
}

// Root motion is on only while walking, so the idle and turn animations cannot shift the figure.
void MapElementWalker::WalkExit(LiteFSMState&) {
    if (Animator* animator = mMainAnimator.Get()) animator->setApplyRootMotion(false);
}

void MapElementWalker::TurnEnter(LiteFSMState&) {
    setIsWalking(true);
    // The tween dies with this node, so the completion never outlives the walker.
    Tweens::Rotate(transform(), Vec3(0, -90, 0), 0.5f)
        .SetRelative()
        .SetEase(Ease::InOutSine)
        .OnComplete([this] {
            // If the new heading is blocked as well, the walker idles and later turns another
            // quarter, and so works its way round to a free side.
            if (mGameFSM) mGameFSM->setNextState(HasObstacleInView() ? "idle" : "walk");
        });
}

bool MapElementWalker::HasObstacleInView() const {
    const Transform& t = transform();
    // The road's edge counts as an obstacle: a point one metre ahead is tested before the box
    // cast, which sees only colliders.
    if (mRoadMap && !CanWalkOnRoad(t.position() + t.forward())) return true;
    const Collider* collider = mMainCollider.Get();
    const Vec3 center = collider ? collider->bounds().center : t.position();
    RaycastHit hit;
    return Physics::BoxCast(center, mBoxCastSize, t.forward(), hit, t.rotation(), cBoxCastDistance,
                            Physics::sDefaultRaycastLayers);
}

bool MapElementWalker::CanWalkOnRoad(const Vec3& position) const {
    float margin = 0.55f;
    if (const Collider* collider = mMainCollider.Get()) {
        const Vec3 e = collider->bounds().extents;
        // The margin follows the wider horizontal half extent: 0.3 by 0.2 m gives 0.3 + 0.15 =
        // 0.45 m. The 0.55 above applies only without a collider.
        margin = Maths::Max(e.x, e.z) + 0.15f;
    }
    GameWorldMap* map = mRoadMap.Get();
    RaycastHit hit;
    return Theme30Route::Contains(map, position, mRoadInner, margin) &&
           Theme30Route::HasSurface(map, position, hit);
}

void MapElementWalker::LateUpdate(float) {
    if (!isRunning || !mRoadMap) return;
    Transform& t = transform();
    const Vec3 p = t.position();
    if (!CanWalkOnRoad(p)) {
        // Undoes the whole move of this frame by returning to the last position that passed the
        // check.
        t.setPosition(mLastRoadPosition);
        // The last request of the frame wins, so this replaces an "idle" asked while walking.
        if (isWalking() && mGameFSM) mGameFSM->setNextState("turn");
        return;
    }
    mLastRoadPosition = p;
    RaycastHit hit;
    if (Theme30Route::HasSurface(mRoadMap.Get(), p, hit)) {
        // Only the height changes, following the surface under the walker plus its lift; the
        // corrected point becomes the new fallback.
        t.setPosition(Vec3(p.x, hit.point.y + groundLift, p.z));
        mLastRoadPosition = t.position();
    }
}

void MapElementWalker::OnTriggerEnter(Collider& other) {
    if (!isRunning) return;
    RigidBody* body = other.attachedRigidBody();
    if (!body) return;
    const Vec3 v = body->velocity();
    const Vec3 flat = Flat(v);
    const float c = flat.Magnitude();
    // Ignores bodies that barely move or only move vertically, and keeps the division by c below
    // away from zero.
    if (c < 0.01f) return;
    const Vec3 d = Flat(transform().position() - body->position());
    float share = 0.5f;
    if (d.SqrMagnitude() > 1e-4f) {
        // The share grows with how directly the motion lines up with the line between the two.
        // Head-on it is 0.5; the 0.15 limit means a cosine of 0.3, so paths more than about 72
        // degrees off that line are ignored.
        share = 0.5f * Maths::Abs(Vec3::Dot(flat / c, d.Normalized()));
        if (share < 0.15f) return;  // a glancing touch
    }
    body->setVelocity(v * (1.0f - share));
    // Example: a 120 kg body at 10 m/s, head-on, keeps 5 m/s and passes on 10 * 0.5 * 120 / 60 =
    // 10 m/s.
    Death(flat * (share * body->mass() / 60.0f));
    // Raised after Death, so listeners find the body already thrown.
    if (onBeStriked.HasListeners()) onBeStriked.Raise(*this, other);
}

void MapElementWalker::Death(const Vec3& t) {
    if (mThrown) return;
    mThrown = true;
    setEnabled(false);
    isRunning = false;
    // Ends a turn in progress, whose completion would otherwise request another state.
    Tweens::KillTarget(transform());
    if (Collider* collider = mMainCollider.Get()) collider->setEnabled(false);
    if (Animator* animator = mMainAnimator.Get()) animator->setEnabled(false);
    if (Transform* marker = mWarning.Get()) World::Current().Destroy(&marker->object());

    SceneObject* skeleton = QZUtils::FindObjectByName(&object(), sSkeletonName);
    if (!skeleton) throw std::runtime_error("[MapElementWalker] " + name() + " has no \"Bip001\" to throw");
    skeleton->SetActive(true);
    // Out of the walker's tree the bones fly on their own; mThrownBody is kept so that they can
    // still be found.
    skeleton->transform().SetParent(nullptr, true);
    mThrownBody = Ref<SceneObject>(skeleton);
    // The skins can stay behind under the walker while their bones fly off, so they have to keep
    // updating when the walker itself is out of view.
    for (SkinnedMeshRenderer* skin : object().GetComponentsInChildren<SkinnedMeshRenderer>(true))
        skin->updateWhenOffscreen = true;

    const Vec3 flat = Flat(t);
    const float length = flat.Magnitude();
    // Below 0.2 m/s the direction is too weak to use, so the figure goes along +z at 10 m/s.
    // Otherwise the direction is kept and the speed limited: 3 becomes 8, 20 becomes 16.
    const Vec3 h =
        flat.SqrMagnitude() < 0.04f ? Vec3(0, 0, 10) : flat / length * Maths::Clamp(length, 8.0f, 16.0f);
    float lowest = skeleton->transform().position().y;
    const std::vector<RigidBody*> bodies = skeleton->GetComponentsInChildren<RigidBody>(false);
    // The lowest point has to be known before any body is launched, since each launch speed
    // depends on the height above it.
    for (const RigidBody* body : bodies)
        if (!body->isKinematic()) lowest = Maths::Min(lowest, body->transform().position().y);
    for (RigidBody* body : bodies) {
        if (body->isKinematic()) continue;
        body->setCollisionDetection(CollisionDetection::Continuous);
        // Higher bones fly a little faster and higher, so the figure tumbles.
        const float rise = Maths::Clamp(body->transform().position().y - lowest, 0.0f, 1.8f);
        // With h at 10 m/s, a bone 1 m above the lowest gets 12.5 m/s forward and 6.5 m/s up, the
        // lowest itself 10 and 5.
        body->setVelocity(h * (1.0f + 0.25f * rise) + Vec3(0, 5.0f + 1.5f * rise, 0));
        body->setAngularVelocity(Vec3());
        body->WakeUp();
    }
}

void MapElementWalker::OnDestroy() {
    // The ragdoll left the walker's tree when thrown; it goes with the walker all the same.
    if (SceneObject* thrown = mThrownBody.Get()) World::Current().Destroy(thrown);
}
