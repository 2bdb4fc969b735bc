/*
 * Builds a vehicle from its template row and drives what it does during a match. Init links the
 * model's nodes, wheels, rider and effects, then creates the state machine; Play puts that machine
 * into the running state, and LateUpdate advances it each frame. FreezeMatch saves the motion and
 * puts it back later, while StartAccelerate and StopAccelerate switch the boost. templateRow
 * should be set before Init, which reads the model type and paths from it, and SetAttribute before
 * Play, which records the starting HP.
 */
#include "game/riders/Motorcycle.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/LegacyMotorcycleRider.h"
#include "game/riders/Player.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/ThemePacks.h"

namespace {
constexpr const char* sRunning = "running";
constexpr const char* sJumping = "jumping";
constexpr const char* sHangTime = "hangTime";
constexpr const char* sOutControl = "outControl";
constexpr float sCrownSpinSeconds = 2.0f;

/// Model paths with their own rider mount.
struct MountOffset {
    const char* path;
    Vec3 mount;
};
// Matched against the whole prefab path. A model that is not listed here keeps the mount position
// it already has.
constexpr MountOffset sMountOffsets[] = {
    {"Entities/Motocycle_1/moto_14/motor_14", Vec3(0.0f, 0.261f, -0.099f)},
    {"Entities/Motocycle_1/moto_15/motor_15", Vec3(0.0f, 0.056f, -0.074f)},
    {"Entities/Motocycle_1/moto_19/motor_19", Vec3(0.0f, -0.137f, 0.188f)},
};

SceneObject* Find(const SceneObject* root, std::string_view name) {
    return QZUtils::FindObjectByNameInAllChildren(root, name);
}
}  // namespace

Motorcycle::Motorcycle() = default;

// The text belongs to the current state, so the pointer must not be kept after BuildFSM has
// replaced the machine.
const char* Motorcycle::currentStateName() const {
    if (!mMainFSM || !mMainFSM->CurState()) return "";
    return mMainFSM->CurState()->Name.c_str();
}

// ---- stand-in bodies -------------------------------------------------------------------------

void Motorcycle::TakeBody() {
    mBody = GetComponent<RigidBody>();
}

// Builds a vehicle body without a template row. The model, or a plain box if it does not load,
// only provides the looks; in both cases the root gets a single rigid body and one box collider of
// the standard size.
SceneObject* Motorcycle::CreateBody(const std::string& name, const std::string& modelPath,
                                    const Vec3& position) {
    World& world = World::Current();
    SceneObject* rider = world.CreateObject(name);
    rider->transform().setPosition(position);
    rider->setLayer(GameWorldUtils::Layer_Motor);
    if (!modelPath.empty() && QZUtils::LoadTemplate(modelPath)) {
        // Only the looks: the stand-in's physics is its own box, never the model's wheels.
        SceneObject* model = QZUtils::Instantiate(modelPath, &rider->transform());
        // Removed at once rather than at the end of the frame, so the model's colliders never act
        // together with the box added below.
        for (Collider* collider : model->GetComponentsInChildren<Collider>(true))
            world.DestroyImmediate(collider);
        for (RigidBody* body : model->GetComponentsInChildren<RigidBody>(true))
            world.DestroyImmediate(body);
    } else {
        SceneObject* box = world.CreateObject("Body", &rider->transform());
        box->setLayer(GameWorldUtils::Layer_Motor);
        // Raised by half its height, so the bottom of the box rests on the rider's origin. The
        // collider's centre below follows the same rule.
        box->transform().setLocalPosition(Vec3(0, sBodyHeight / 2, 0));
        box->transform().setLocalScale(Vec3(sBodyWidth, sBodyHeight, sBodyLength));
        Graphics& graphics = world.Service<Graphics>();
        box->AddComponent<MeshFilter>()->setSharedMesh(graphics.SharedPrimitive(PrimitiveType::Cube));
        box->AddComponent<MeshRenderer>()->setSharedMaterial(
            std::make_shared<Material>(graphics.FindShader("Custom/Curved Diffuse"), "RiderStandIn"));
    }
    RigidBody* body = rider->AddComponent<RigidBody>();
    body->setUseGravity(false);
    body->setConstraints(BodyConstraints::FreezeRotation);
    BoxCollider* collider = rider->AddComponent<BoxCollider>();
    collider->setSize(Vec3(sBodyWidth, sBodyHeight, sBodyLength));
    collider->setCenter(Vec3(0, sBodyHeight / 2, 0));
    return rider;
}

// ---- creation ---------------------------------------------------------------------------------

SceneObject* Motorcycle::InstantiateModel(const std::shared_ptr<MotorcycleTemplate>& row, GameWorldMap* map) {
    // A missing row is an error here, while a missing map only means that the model gets no
    // parent.
    if (!row) throw std::invalid_argument("Motorcycle row is required");
    return QZUtils::Instantiate(row->prefabPath, map ? &map->transform() : nullptr);
}

// Moves the vehicle and runs Init with the body held still. The body's kinematic flag and
// interpolation are saved, overridden while Init rearranges the hierarchy, and restored
// afterwards, so physics cannot push or smooth the vehicle away from its start.
void Motorcycle::PlaceAndInit(GameWorldMap* map, const Vec3& worldPos) {
    RigidBody* rb = GetComponent<RigidBody>();
    bool wasKinematic = false;
    BodyInterpolation interpolation = BodyInterpolation::None;
    if (rb) {
        wasKinematic = rb->isKinematic();
        interpolation = rb->interpolation();
        // Velocities are written only while the body is dynamic: here before it turns kinematic,
        // and again after the flag is restored.
        if (!wasKinematic) {
            rb->setVelocity(Vec3());
            rb->setAngularVelocity(Vec3());
        }
        rb->setIsKinematic(true);
        rb->setInterpolation(BodyInterpolation::None);
        rb->setPosition(worldPos);
    }
    transform().setPosition(worldPos);
    // Passes the new position on to physics before Init starts to work with the colliders.
    Physics::SyncTransforms();
    Init(map);
    if (rb) {
        // The position is set again, on the body and below on the transform, so the start is exact
        // whatever Init moved.
        rb->setPosition(worldPos);
        rb->setIsKinematic(wasKinematic);
        if (!wasKinematic) {
            rb->setVelocity(Vec3());
            rb->setAngularVelocity(Vec3());
        }
        rb->setInterpolation(interpolation);
    }
    transform().setPosition(worldPos);
}

void Motorcycle::SetAttribute(int level) {
    if (!templateRow || templateRow->attributeList.empty()) {
        Log::Warning("[Motorcycle] Row {} has no upgrade levels; keeping the default tuning",
                     templateRow ? templateRow->key : std::string("(none)"));
        return;
    }
    const int count = int(templateRow->attributeList.size());
    // Levels count from 1 and are clamped to the list. With 5 entries, level 0 gives index 0,
    // level 3 gives index 2 and level 9 gives index 4.
    SetAttribute(templateRow->attributeList[size_t(std::clamp(level - 1, 0, count - 1))]);
}

void Motorcycle::SetAttribute(const std::shared_ptr<MotorcycleAttributeTemplate>& row) {
    attribute = row;
    // A null row clears the attribute but leaves the tuning values and HP as they were.
    if (!row) return;
    mcf_max_motorTorque = row->mcf_max_motorTorque;
    mcf_max_rpm = row->mcf_max_rpm;
    mcf_accelerate_max_motorTorque = row->mcf_accelerate_max_motorTorque;
    mcf_accelerate_max_rpm = row->mcf_accelerate_max_rpm;
    mcf_accelerate_duration = row->mcf_accelerate_duration;
    mcf_accelerate_sprintForce = row->mcf_accelerate_sprintForce;
    mcf_jump_sprintForce = row->mcf_jump_sprintForce;
    mcf_bullet_time_velocity = row->mcf_bullet_time_velocity;
    mcf_idle_drive_rpm = row->mcf_idle_drive_rpm;
    mcf_max_brakeTorque = row->mcf_max_brakeTorque;
    mcf_max_yaw_angle = row->mcf_max_yaw_angle;
    mcf_yaw_sensitivity = row->mcf_yaw_sensitivity;
    mcf_horizontal_sensitivity = row->mcf_horizontal_sensitivity;
    // Applying a row also refills HP to its maximum, so a change of level in mid-match heals the
    // vehicle.
    HP = row->maxHP;
}

bool Motorcycle::IsHorse() const {
    return templateRow && templateRow->type == VehicleType::horse;
}

bool Motorcycle::IsLeanHandlingBody() const {
    if (!templateRow) return false;
    const std::string& path = templateRow->prefabPath;
    // The closing slash keeps a longer folder name such as moto_140 from matching. The answer
    // decides the sign of the turn value in ExcuteAniTurn.
    return path.find("Motocycle_1/moto_14/") != std::string::npos ||
           path.find("Motocycle_1/moto_15/") != std::string::npos;
}

bool Motorcycle::IsFeetOnVehicle() const {
    return templateRow && templateRow->prefabPath.find("Motocycle_1/moto_16/") != std::string::npos;
}

// Prepares the vehicle in a fixed order, as later steps use what earlier ones found: the rider
// needs the chassis, the grips need the rider, and the boost effects need their mount nodes. Most
// missing parts are skipped, some of them with a warning.
void Motorcycle::Init(GameWorldMap* map) {
    SceneObject* root = &object();
    // 1. Links and masks.
    gameWorldMap = map;
    // Stays false until the last line, so LateUpdate does nothing with a half-built vehicle.
    mInitialized = false;
    isFever = false;
    mBoundaryLayerMask = QZUtils::NameToLayer({"Road", "Boundary", "AccelerationRibbon"});
    mWheelContactLayerMask = QZUtils::NameToLayer({"Road", "AccelerationRibbon"});
    mMotorcycleLayerMask = QZUtils::NameToLayer({"Motor"});

    // 2. Body: upright, turned only by the launch's pitch.
    TakeBody();
    if (RigidBody* rb = mBody.Get()) {
        rb->setCenterOfMass(Vec3());
        rb->setConstraints(BodyConstraints::FreezeRotation);
    } else {
        Log::Warning("[Motorcycle] Model {} has no rigid body", templateRow ? templateRow->prefabPath : "");
    }

    // 3. Wheel visuals; a kart's four sit directly under the root so the chassis bounce leaves them.
    mFrontwheel = Find(root, "frontwheel");
    mRearwheel = Find(root, "rearwheel");
    mRearwheels.clear();
    const bool kart = templateRow && templateRow->type == VehicleType::kart;
    if (kart) {
        mFrontwheelR = Find(root, "frontwheel_R");
        mRearwheelR = Find(root, "rearwheel_R");
        for (SceneObject* wheel :
             {mFrontwheel.Get(), mRearwheel.Get(), mFrontwheelR.Get(), mRearwheelR.Get()})
            if (wheel) wheel->transform().SetParent(&transform(), true);
        // Counts rear wheels only, so a kart has 2 here although four wheels were moved above.
        mRealwheelNumber = 2;
        mRearwheels = {mRearwheel, mRearwheelR};
        // Read after the wheels were moved to the root, so these rest positions are relative to
        // the root and not to the chassis.
        if (mRearwheel) mInitRealwheelLPos = mRearwheel->transform().localPosition();
        if (mRearwheelR) mInitRealwheelRPos = mRearwheelR->transform().localPosition();
    } else {
        mRearwheels = {mRearwheel};
        mRealwheelNumber = 1;
    }

    // 4. One contact and trace slot per rear wheel.
    mTireTraces.assign(size_t(mRealwheelNumber), Ref<LineRenderer>());
    // The slots follow the order of mRearwheels: a kart uses 0 and 1, other types only 0.
    mContactPoints.assign(size_t(mRealwheelNumber), Vec3());
    mContactValid.assign(size_t(mRealwheelNumber), false);
    // Taken after the kart's wheels were moved, so for a kart this parent is the root itself.
    if (mFrontwheel && mFrontwheel->transform().parent())
        mFrontwheelParent = &mFrontwheel->transform().parent()->object();
    if (mRearwheel && mRearwheel->transform().parent())
        mRearwheelParent = &mRearwheel->transform().parent()->object();

    // 5. Trail effects stand free in the scene; horses leave none.
    mTrailEffects.clear();
    if (templateRow && !templateRow->trailEffect.empty() && !IsHorse()) {
        for (int i = 0; i < mRealwheelNumber; ++i) {
            if (!QZUtils::LoadTemplate(templateRow->trailEffect)) {
                Log::Warning("[Motorcycle] Trail effect does not load: {}", templateRow->trailEffect);
                // Both wheels share one effect path, so a second try would fail too and only
                // repeat the warning.
                break;
            }
            SceneObject* trail = QZUtils::Instantiate(templateRow->trailEffect);
            mTrailEffects.push_back(trail->GetComponentInChildren<ParticleSystem>(true));
        }
    }

    // 6. Wheel colliders, on the wheel layer directly under the root.
    mRearWheelCollider = QZUtils::FindComponent<WheelCollider>(root, "rearwheelCollider");
    mFrontWheelCollider = QZUtils::FindComponent<WheelCollider>(root, "frontwheelCollider");
    // A radius of 0.26 gives a factor of 1, and 0.39 gives 1.5. Without a rear collider the factor
    // keeps its value.
    if (WheelCollider* rear = mRearWheelCollider.Get()) mRearWheelRpmFactor = rear->radius() / 0.26f;
    for (WheelCollider* wheel : {mRearWheelCollider.Get(), mFrontWheelCollider.Get()}) {
        if (!wheel) continue;
        wheel->object().setLayer(GameWorldUtils::Layer_Wheel);
        wheel->transform().SetParent(&transform(), true);
    }
    if (!mRearWheelCollider || !mFrontWheelCollider)
        Log::Warning("[Motorcycle] Model {} lacks a wheel collider",
                     templateRow ? templateRow->prefabPath : "");

    // 7. Chassis and the steerable handle of a motor.
    mChassis = Find(root, "chassis");
    // A kart's bounce rides on the chassis's modelled height: dropped to the root, its body box
    // would drag on the road and catch on the lip of a boost strip.
    if (mChassis) mInitChassisPos = mChassis->transform().localPosition();
    if (templateRow && templateRow->type == VehicleType::motor && mChassis && mFrontwheel) {
        SceneObject* handle = Find(mChassis.Get(), "handle");
        // The handle is accepted only if the front wheel hangs below it; otherwise turning the
        // handle would leave the wheel behind. Its rest rotation is saved before anything steers
        // it.
        if (handle && mFrontwheel->transform().IsChildOf(handle->transform())) {
            mSteeringHandle = handle;
            mHandleRestRotation = handle->transform().localRotation();
        }
    }

    // 8. The one legacy rider.
    LegacyMotorcycleRider::UseOn(templateRow);
    LegacyMotorcycleRider::ApplyTemplate(templateRow);
    // The skin and controller are read after UseOn has rewritten the row, so the rider is made
    // from the legacy paths.
    player = Player::Create(mChassis ? mChassis.Get() : root, templateRow ? templateRow->playerSkin : "",
                            templateRow ? templateRow->animatorPath : "");
    LegacyMotorcycleRider::AlignMount(player.Get(), templateRow);

    // 9. Models with their own mount.
    Player* rider = player.Get();
    Transform* mount = rider ? rider->transform().parent() : nullptr;
    if (templateRow && mount) {
        for (const MountOffset& offset : sMountOffsets) {
            if (templateRow->prefabPath != offset.path) continue;
            mount->setLocalPosition(offset.mount);
            // The rider's own offset is cleared, so the mount alone decides where the rider sits.
            rider->transform().setLocalPosition(Vec3());
        }
        // This model's mount is raised by 0.22 from where it stands, not set to a fixed place as
        // in the table.
        if (templateRow->prefabPath == "Entities/Motocycle_1/moto_16/motor_16")
            mount->setLocalPosition(mount->localPosition() + Vec3(0.0f, 0.22f, 0.0f));
    }

    // 10. Hands on the grips.
    if (rider) {
        rider->SetRideHandleTargets(Find(root, "handleL"), Find(root, "handleR"));
        Animator* animator = rider->mainAnimator();
        const std::string controllerPath = templateRow ? templateRow->animatorPath : "";
        if (animator && !controllerPath.empty()) {
            // The rewritten row's paths are used here as well. If the load fails, the animator
            // keeps the controller it has.
            if (auto controller = ThemePacks::LoadRiderController(templateRow->playerSkin, controllerPath))
                animator->setController(controller);
            else
                Log::Warning("[Motorcycle] Rider controller does not load: {}", controllerPath);
        }
    }

    // 11. Feet-on-vehicle models start out of the riding pose.
    if (rider && IsFeetOnVehicle()) rider->HoldRidingPose(0.0f);

    // 12. A horse's own body animator and feet.
    if (IsHorse()) {
        mMainAnimator = GetComponent<Animator>();
        if (!mMainAnimator) {
            for (Animator* animator : object().GetComponentsInChildren<Animator>(true)) {
                // The rider is already part of the hierarchy at this point, so its animators are
                // skipped to leave the horse's own.
                if (rider && animator->transform().IsChildOf(rider->transform())) continue;
                mMainAnimator = animator;
                break;
            }
        }
        mAniTurnValueID = Animator::StringToHash("TurnValue");
        mAniRunningID = Animator::StringToHash("Running");
        mAniJumpingID = Animator::StringToHash("Jumping");
        const char* feet[] = {"frontFeet_L", "frontFeet_R", "rearFeet_L", "rearFeet_R"};
        for (size_t i = 0; i < 4; ++i) {
            mHorseFeets[i] = Find(root, feet[i]);
            // A time far in the past, so the first step of each foot does not count as recent.
            mLastHorseFeetHitTimes[i] = -1e9f;
        }
    }

    // 13. The collision body that attacks probe, and the root, on the Motor layer.
    mColliderBody = mChassis ? QZUtils::FindObjectByName(mChassis.Get(), "body") : nullptr;
    if (mColliderBody) mColliderBody->setLayer(GameWorldUtils::Layer_Motor);
    object().setLayer(GameWorldUtils::Layer_Motor);

    // 14. Boost and fever effects.
    mAccelerateNode = Find(root, "accelerate");
    // Must follow the lookup of mAccelerateNode, whose children can serve as mounts for the
    // effects.
    InitAccelerateEffects();
    PrepareFeverEffect();

    // 15-16. The main state machine idles until Play.
    BuildFSM();
    mInitialized = true;
}

// Registers the four states with their enter and update handlers. None has an exit handler, and
// running has no enter handler either, so leaving a state does no clean-up of its own. A second
// call replaces the old machine.
void Motorcycle::BuildFSM() {
    mMainFSM = std::make_unique<LiteFSM>();
    mMainFSM->Add(
        sRunning, nullptr, [this](LiteFSMState& s) { OnRunningUpdate(s); }, nullptr);
    mMainFSM->Add(
        sJumping, [this](LiteFSMState& s) { OnJumpingEnter(s); },
        [this](LiteFSMState& s) { OnJumpingUpdate(s); }, nullptr);
    mMainFSM->Add(
        sHangTime, [this](LiteFSMState& s) { OnHangTimeEnter(s); },
        [this](LiteFSMState& s) { OnHangTimeUpdate(s); }, nullptr);
    mMainFSM->Add(
        sOutControl, [this](LiteFSMState& s) { OnOutControlEnter(s); },
        [this](LiteFSMState& s) { OnOutControlUpdate(s); }, nullptr);
}

void Motorcycle::InitAccelerateEffects() {
    mAccelerateEffects.clear();
    mAccelerateEffectRoots.clear();
    const std::string name = MotorcycleCatalog::ResolveAccelerateEffect(templateRow);
    if (name.empty()) return;
    std::vector<SceneObject*> mounts;
    // The exhaust nodes come first. Only when the model has neither, and its row uses the speed
    // line overlay, do the children of the accelerate node take their place.
    for (const char* mount : {"tail_exhaust_01", "tail_exhaust_02"})
        if (SceneObject* node = Find(&object(), mount)) mounts.push_back(node);
    if (mounts.empty() && MotorcycleCatalog::UsesLegacySpeedLineOverlay(templateRow) && mAccelerateNode) {
        Transform& legacy = mAccelerateNode->transform();
        for (size_t i = 0; i < legacy.childCount(); ++i)
            mounts.push_back(&legacy.GetChild(i)->object());
    }
    const std::string path = "Effect/ITO/" + name;
    if (mounts.empty()) return;
    if (!QZUtils::LoadTemplate(path)) {
        Log::Warning("[Motorcycle] Boost effect does not load: {}", path);
        return;
    }
    for (SceneObject* mount : mounts) {
        SceneObject* effect = QZUtils::Instantiate(path, &mount->transform());
        mAccelerateEffectRoots.push_back(effect);
        for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true)) {
            // Stopped and emptied so that nothing shows before StartAccelerate plays these same
            // systems.
            ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
            mAccelerateEffects.push_back(ps);
        }
    }
}

void Motorcycle::PrepareFeverEffect() {
    // The effect is made once and kept, so a further Init does not add a second one.
    if (mFeverEffect) return;
    static constexpr const char* sPath = "Effect/ITO/wudi";
    if (!QZUtils::LoadTemplate(sPath)) {
        Log::Warning("[Motorcycle] Fever effect does not load: {}", sPath);
        return;
    }
    SceneObject* effect = QZUtils::Instantiate(sPath);
    // Switched off before it is attached, so it does not show on the vehicle while it is being set
    // up.
    effect->SetActive(false);
    QZUtils::AddChild(effect, &transform());
    effect->setName("wudi");
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true)) {
        // The particles keep simulating while out of view, take their scale from the vehicle's
        // hierarchy, and move along with it instead of staying behind in the world.
        ps->cullingMode = ParticleCullingMode::AlwaysSimulate;
        ps->scalingMode = ParticleScalingMode::Hierarchy;
        ps->simulationSpace = ParticleSimulationSpace::Local;
        ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    }
    mFeverEffect = effect;
}

// ---- the per-frame driver -----------------------------------------------------------------------

void Motorcycle::LateUpdate(float dt) {
    if (mMatchFrozen || !mInitialized || !mMainFSM) return;
    // The state runs first, so the alignment and the poses below work with this frame's state.
    mMainFSM->Update(dt);
    Aligning(dt);
    UpdateCrown();
    // On these models the riding pose is held at full weight only during a boost and at 0
    // otherwise.
    if (Player* rider = player.Get(); rider && (IsFeetOnVehicle() || IsHorse()))
        rider->HoldRidingPose(mIsAccelerating ? 1.0f : 0.0f);
}

void Motorcycle::UpdateCrown() {
    // The crown is touched only when the rank changes; doing this each frame would restart its
    // spin over and over.
    if (rank == mLastRank) return;
    SceneObject* crown = player ? player->crown() : nullptr;
    if (crown) {
        if (rank == 0) {
            crown->SetActive(true);
            // Any spin still running is ended and the rotation reset, so that two endless tweens
            // never add up.
            Tweens::KillTarget(crown->transform());
            crown->transform().setLocalRotation(Quat::Identity());
            // One full turn takes 2 seconds, and each loop goes on from where the last one ended.
            // Beyond360 is needed because a turn from 0 to 360 degrees otherwise ends on the same
            // rotation and would show no movement.
            Tweens::LocalRotate(crown->transform(), Vec3(0.0f, 360.0f, 0.0f), sCrownSpinSeconds,
                                RotateMode::Beyond360)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental);
        } else if (mLastRank == 0) {
            Tweens::KillTarget(crown->transform());
            crown->SetActive(false);
        }
    }
    // Stored before the call below, so OnRankChanged already finds both ranks equal.
    mLastRank = rank;
    OnRankChanged();
}

// ---- match -------------------------------------------------------------------------------------

void Motorcycle::Play() {
    if (Player* rider = player.Get()) rider->InterruptAttack(true);
    if (mMainFSM) mMainFSM->setNextState(sRunning);
    mIsPlaying = true;
    // At least 1, so that a share of the starting HP can be worked out without dividing by zero.
    mInitialHP = HP > 0 ? HP : 1;
}

void Motorcycle::Stop() {
    mIsPlaying = false;
    if (Player* rider = player.Get()) rider->InterruptAttack(true);
}

void Motorcycle::FreezeMatch(bool freeze) {
    // Repeated calls are ignored. A second freeze would otherwise save the stopped values over the
    // real ones, and the vehicle would stay still after the release.
    if (freeze == mMatchFrozen) return;
    mMatchFrozen = freeze;
    RigidBody* rb = mBody.Get();
    WheelCollider* rear = mRearWheelCollider.Get();
    WheelCollider* front = mFrontWheelCollider.Get();
    Animator* riderAnimator = player ? player->animator() : nullptr;
    if (freeze) {
        if (rb) {
            // Each value is saved before it is overwritten, here and in the blocks below, so that
            // the release can put it back.
            mFrozenVelocity = rb->velocity();
            mFrozenAngularVelocity = rb->angularVelocity();
            rb->setVelocity(Vec3());
            rb->setAngularVelocity(Vec3());
            rb->Sleep();
        }
        if (rear) {
            mFrozenRearMotorTorque = rear->motorTorque();
            mFrozenRearBrakeTorque = rear->brakeTorque();
            rear->setMotorTorque(0.0f);
            // Full brakes on both wheels and no motor torque hold the vehicle in place while it is
            // frozen.
            rear->setBrakeTorque(mcf_max_brakeTorque);
        }
        if (front) {
            mFrozenFrontBrakeTorque = front->brakeTorque();
            front->setBrakeTorque(mcf_max_brakeTorque);
        }
        if (Animator* animator = mMainAnimator.Get()) {
            mFrozenAnimatorSpeed = animator->speed();
            animator->setSpeed(0.0f);
        }
        if (riderAnimator) {
            mFrozenPlayerAnimatorSpeed = riderAnimator->speed();
            riderAnimator->setSpeed(0.0f);
        }
        return;
    }
    if (rear) {
        rear->setMotorTorque(mFrozenRearMotorTorque);
        rear->setBrakeTorque(mFrozenRearBrakeTorque);
    }
    if (front) front->setBrakeTorque(mFrozenFrontBrakeTorque);
    if (Animator* animator = mMainAnimator.Get()) animator->setSpeed(mFrozenAnimatorSpeed);
    if (riderAnimator) riderAnimator->setSpeed(mFrozenPlayerAnimatorSpeed);
    if (rb) {
        // Woken first, since the body was put to sleep by the freeze and has to be awake to move
        // with the restored velocities.
        rb->WakeUp();
        rb->setVelocity(mFrozenVelocity);
        rb->setAngularVelocity(mFrozenAngularVelocity);
    }
}

void Motorcycle::OnDestroy() {
    // Takes the vehicle off the map's list, so the map does not go on using a destroyed one.
    if (GameWorldMap* map = gameWorldMap.Get()) map->RemovePlayer(this);
}

// ---- boost -------------------------------------------------------------------------------------

void Motorcycle::StartAccelerate(float duration) {
    // The longer time wins and times are not added up: with 1 second left, a boost of 2 gives 2,
    // and with 3 left it stays at 3.
    mAccelerateTimeRemaining = std::max(mAccelerateTimeRemaining, duration);
    const float now = Time::time();
    // Strips and pads within the gate only extend the boost.
    if (now - mLastAccelerateTime < sBoostKickGate) return;
    // The effects start only on the change into a boost. A later boost outside the gate adds its
    // push while they keep playing.
    if (!mIsAccelerating) {
        mIsAccelerating = true;
        for (const Ref<ParticleSystem>& effect : mAccelerateEffects)
            if (ParticleSystem* ps = effect.Get()) ps->Play();
    }
    mLastAccelerateTime = now;
    // The push is added straight to the velocity along the vehicle's forward: a sprint force of 8
    // adds 10 units of speed.
    if (RigidBody* rb = mBody.Get())
        rb->setVelocity(rb->velocity() + transform().forward() * (mcf_accelerate_sprintForce * 1.25f));
    // Raised for each push and not just at the start of the boost, so listeners can hear true
    // several times before one false.
    if (onAccelerate.HasListeners()) onAccelerate.Raise(true);
}

void Motorcycle::StopAccelerate() {
    // Calling this without a boost does nothing, so listeners hear false just once per boost. The
    // velocity gained is left alone.
    if (!mIsAccelerating) return;
    mIsAccelerating = false;
    if (onAccelerate.HasListeners()) onAccelerate.Raise(false);
    for (const Ref<ParticleSystem>& effect : mAccelerateEffects)
        if (ParticleSystem* ps = effect.Get()) ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
}

// ---- animation setters --------------------------------------------------------------------------

void Motorcycle::ExcuteAniSpeed(bool accelerating) {
    if (Player* rider = player.Get()) rider->setAniSpeedValue(accelerating ? 1.0f : 0.0f);
}

void Motorcycle::ExcuteAniRunning(bool running) {
    if (Player* rider = player.Get()) rider->setAniRunning(running);
    // Only a horse gets a main animator in Init, so on other vehicles just the rider is animated.
    if (Animator* animator = mMainAnimator.Get()) animator->SetBool(mAniRunningID, running);
}

void Motorcycle::ExcuteAniJump(bool isJumping) {
    if (Animator* animator = mMainAnimator.Get()) animator->SetBool(mAniJumpingID, isJumping);
}

void Motorcycle::ExcuteAniTurn(float turnValue) {
    if (Player* rider = player.Get()) rider->setAniTurnValue(turnValue);
    // The rider gets the value as it is, while the body gets it with the sign flipped unless it is
    // a lean handling model: 0.4 becomes -0.4.
    if (Animator* animator = mMainAnimator.Get())
        animator->SetFloat(mAniTurnValueID, IsLeanHandlingBody() ? turnValue : -turnValue);
}

// The constant exists for its initialiser, which registers a reset. The ramp directions and the
// ground listeners are static and outlive each vehicle, so without the reset they would carry over
// into the next run.
const bool Motorcycle::sResetRegistered = HostStatics::Add([] {
    sRampDirections.clear();
    onStepGround.RemoveAll();
});
