#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/app/kit/LiteFSM.h"
#include "game/app/kit/QZUtils.h"
#include "game/riders/Rocket.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "game/world/Theme30Route.h"

class Collider;
class Collision;
class GameWorldMap;
class LiteFSMState;
class MotorcycleAttributeTemplate;
class MotorcycleTemplate;
class Player;

/// The one driving model of every rideable vehicle: the player's and each rival's. It steers
/// toward `targetX` with a sideways speed, drives its rear wheel by torque, launches off jump
/// pads into hang time and keeps to the road's limits. The per-frame driver runs after the
/// frame updates on scaled time; what it sets feeds the following physics steps.
class Motorcycle : public Component {
public:
    /// After the map's ranking (which writes `rank`) and before the rider's late step.
    static constexpr int sUpdateOrder = 10;

    Motorcycle();

    // Drive tuning, copied from the upgrade-level row by SetAttribute.
    float mcf_max_yaw_angle = 30.0f;                 // largest body lean, degrees
    float mcf_yaw_sensitivity = 8.0f;                // lean degrees per unit of sideways speed
    float mcf_max_motorTorque = 2000.0f;             // rear torque while driving, N·m
    float mcf_idle_drive_rpm = 100.0f;               // rear rpm held while idling or attacking
    float mcf_max_rpm = 500.0f;                      // rear rpm held while driving
    float mcf_accelerate_sprintForce = 8.0f;         // boost kick, m/s (applied × 1.25)
    float mcf_accelerate_max_motorTorque = 4000.0f;  // boost and jump torque (boost × 1.35)
    float mcf_accelerate_max_rpm = 1000.0f;          // boost rpm cap (applied × 1.28)
    float mcf_accelerate_duration = 3.0f;            // seconds of boost per strip or pad
    float mcf_jump_sprintForce = 8.0f;               // launch speed along forward, m/s
    float mcf_max_brakeTorque = 2500.0f;             // idle, released-throttle and freeze brake
    float mcf_horizontal_sensitivity = 0.15f;        // steering factor per metre to targetX
    float mcf_bullet_time_velocity = 36.0f;          // forward speed approached in hang time

    // Control, written by the race scene and the rivals' controller.
    float targetX = 0.0f;  // world x steered toward, clamped by the road's limits
    bool drive = false;
    bool idlingDrive = false;
    bool enableTireTrace = false;
    bool enableEffectZone = false;
    std::string defaultTireEffectName;  // under "Effect/ITO/"

    Ref<Player> player;
    std::shared_ptr<MotorcycleTemplate> templateRow;  // `template` in the tables' terms
    std::shared_ptr<MotorcycleAttributeTemplate> attribute;
    Ref<GameWorldMap> gameWorldMap;

    int32_t groupID = 0;  // equal groups never target or hurt each other
    int32_t rank = 99;    // 0 for the leader; written by the map's ranking
    int32_t HP = 0;
    bool isFever = false;
    float roadHeading = 0.0f;  // the forked-road clamp keeps it 0; the follow camera reads it

    float HPProgress() const { return float(HP) / float(mInitialHP); }
    bool deathStarted() const { return mDeathStarted; }
    LiteFSM* mainFSM() const { return mMainFSM.get(); }
    RigidBody* mainRigidbody() const { return mBody.Get(); }
    /// The stand-ins' name for the rigid body.
    RigidBody* body() const { return mBody.Get(); }
    bool isPlaying() const { return mIsPlaying; }
    bool isFrozen() const { return mMatchFrozen; }
    bool isInitialized() const { return mInitialized; }
    bool isAccelerating() const { return mIsAccelerating; }
    const char* currentStateName() const;

    // Events; each is raised only when somebody listens.
    Event<MapElementJumpingPlatform*> onHangTimeEnter;
    Event<> onHangTimeExit;
    /// (victim, aggressor, combo): every hit this motorcycle takes, absorbed ones too.
    Event<Motorcycle*, Motorcycle*, int32_t> onBeAttacked;
    Event<> onTriggerAttack;
    Event<> onHitWalker;
    Event<bool> onAccelerate;
    Event<> onStartJump;
    /// (stroke start, stroke end, stamp size, brush): ground marks while running.
    static inline Event<Vec3, Vec3, int32_t, std::string> onStepGround;

    /// Builds a vehicle of the row at the upgrade level at the world position, with T added to
    /// the instantiated model; kinematic while it is built so nothing moves it meanwhile.
    template <class T>
    static T* Create(const std::shared_ptr<MotorcycleTemplate>& row, int motorLevel, GameWorldMap* map,
                     const Vec3& worldPos);

    void SetAttribute(int level);
    void SetAttribute(const std::shared_ptr<MotorcycleAttributeTemplate>& row);

    // The overridable operations, in the tables' slot order.
    virtual void Init(GameWorldMap* map);
    void LateUpdate(float dt) override;  // the per-frame driver
    void OnDestroy() override;
    virtual void Play();
    virtual void Stop();
    virtual void ShowEmoji(bool happy) { (void)happy; }
    virtual void MarkRevenged() {}
    virtual void UnmarkRevenged() {}
    virtual void OnRankChanged() {}
    /// A hit by a rider at the world point; `combo` is the strike's number in its attack.
    virtual void BeAttacked(Motorcycle* aggressor, const Vec3& hitPoint, int32_t combo);

    /// Nothing when unchanged; freezing keeps the motion, torques and animator speeds.
    virtual void FreezeMatch(bool freeze);
    void FixedUpdate(float step) override;

    bool TryAIRoad(Theme30Route::Sample& road) const;

    // Steering limits.
    float ClampTargetX();
    float ForkLaneSlope();

    // Boost, ability, fever and shield.
    void StartAccelerate(float duration);
    void StopAccelerate();
    /// The row's ability at the start of a race.
    void StartCapacity();
    /// Fever for the level row's `feverDuration`.
    void StartFever();
    /// Invincible boosting for `duration` seconds; sets, never extends, the time left.
    void StartFever(float duration);
    void StopFever();
    void PlayFeverEffect();
    void PrepareFeverEffect();
    void AppendShield();
    void ExpendShield();
    bool hasShield() const { return bool(mShieldEffect); }
    SceneObject* shieldEffect() const { return mShieldEffect.Get(); }
    SceneObject* feverEffect() const { return mFeverEffect.Get(); }
    SceneObject* brokenEffect() const { return mBrokenEffect.Get(); }
    float accelerateTimeRemaining() const { return mAccelerateTimeRemaining; }
    float feverTimeRemaining() const { return mFeverTimeRemaining; }

    // Attacks and hits.
    /// What one started attack remembers until its strikes land.
    struct StrikeRecord {
        Ref<Motorcycle> attacker;
        Ref<Motorcycle> target;
        bool rival = false;  // the attacker is a rival
        bool openingSureHit = false;
        bool right = false;  // the target was to the attacker's right (x greater) at the start
    };
    void Attack(Motorcycle* target);
    /// The rival in reach of the rider's probes, or none.
    Motorcycle* DetectAttackTarget();
    /// 0.5 above the rider's mount, in the rider's frame, in world space.
    Vec3 AttackProbeOrigin() const;
    /// The nearest vehicle of another group on the segment, or none.
    Motorcycle* Linecast(const Vec3& origin, const Vec3& destination, RaycastHit& hitInfo);
    /// The nearest point of the target's body within the rival's melee box around `origin`.
    bool TryGetAiMeleeHitPoint(Motorcycle* target, const Vec3& origin, Vec3& hitPoint) const;
    bool StrikeOpeningTarget(Motorcycle* target, int32_t combo);
    /// Resolves one strike of an attack; nothing when the attacker or its rider is gone.
    static void ResolveStrike(const StrikeRecord& strike, int32_t combo);
    /// A hit by a boss or a grenade.
    void BeAttacked(int32_t ATK);
    void PlayBrokenEffect();
    float attackBufferTime() const { return mAttackBufferTime; }
    void setCanAttack(bool can) { mCanAttack = can; }

    // Death.
    /// Once only: the rider flies off as a body at the override or the built velocity, the
    /// chassis tumbles on its own body kicked sideways by `offsetX` (m/s), the component goes.
    void Death(float offsetX, std::optional<bool> meleeHitFromRight = std::nullopt,
               std::optional<Vec3> ragdollVelocityOverride = std::nullopt);
    /// After a traffic car's hit; `car` may be none.
    void DeathFromVehicle(const Transform* car, const Collision& collision);
    /// The rider's horizontal flight from the vehicle's axes and velocity, at most 11 m/s.
    static Vec3 BuildDeathRagdollVelocity(const Vec3& forward, const Vec3& up, const Vec3& velocity,
                                          std::optional<bool> meleeHitFromRight);
    /// The rider's flight away from a car, at most 16 m/s with 4 to 10 m/s up, and the
    /// chassis's sideways kick (m/s).
    static Vec3 BuildVehicleDeathRagdollVelocity(const Vec3& position, const Vec3* carPosition,
                                                 const Vec3& fallbackForward, const Collision* collision,
                                                 const Vec3& bodyVelocity, float& chassisOffsetX);
    static void ApplyChassisDeathPhysics(RigidBody& chassis, const Vec3& vehicleVelocity, float offsetX);

    // Riding states, called by the main state machine.
    void OnRunningUpdate(LiteFSMState& state);
    void OnJumpingEnter(LiteFSMState& state);
    void OnJumpingUpdate(LiteFSMState& state);
    void OnHangTimeEnter(LiteFSMState& state);
    void OnHangTimeUpdate(LiteFSMState& state);
    void OnOutControlEnter(LiteFSMState& state);
    void OnOutControlUpdate(LiteFSMState& state);
    void Aligning(float deltaTime);

    // Jump pads and the launch blend; public for the race scene's checks and tests.
    static Vec3 RampLocalDirection(const MapElementJumpingPlatform* pad);
    static Vec3 ResolveJumpPadNormal(const MapElementJumpingPlatform* pad, const Vec3& hitNormal);
    static bool IsJumpPad(const Collider* collider, MapElementJumpingPlatform*& pad);
    void BeginJumpSpeedBlend(const Vec3& from, const Vec3& to);
    bool ApplyJumpSpeedBlend();
    const Vec3& jumpSpeedBlendFrom() const { return mJumpSpeedBlendFrom; }
    const Vec3& jumpSpeedBlendTo() const { return mJumpSpeedBlendTo; }
    bool needEnterHangTime() const { return mNeedEnterHangTime; }
    int launchPadId() const { return mLaunchPadId; }
    bool routeInner() const { return mRouteInner; }
    bool routeForkCommitted() const { return mRouteForkCommitted; }
    float minHorizontalOffsetFactor() const { return mMinHorizontalOffsetFactor; }
    WheelCollider* rearWheelCollider() const { return mRearWheelCollider.Get(); }
    WheelCollider* frontWheelCollider() const { return mFrontWheelCollider.Get(); }
    SceneObject* chassis() const { return mChassis.Get(); }
    SceneObject* steeringHandle() const { return mSteeringHandle.Get(); }
    float rearWheelRpmFactor() const { return mRearWheelRpmFactor; }
    const std::vector<Ref<LineRenderer>>& tireTraces() const { return mTireTraces; }
    const std::string& playingTireEffect() const { return mLastPlayingTireEffectName; }

    /// Number of sideways samples the physics-step sweep takes at a forward speed.
    static int SweepSamples(float forwardSpeed, float step);
    /// The bound a wall hit gives: the marker formula for forked-road walls, else the slant one.
    static bool BoundFromWallHit(const Vec3& hitPoint, const Vec3& hitNormal, bool marker, const Vec3& dir,
                                 float& boundX);

    static constexpr float JumpSpeedBlendDuration = 0.1f;  // seconds of game time
    static constexpr float RoadClearance = 0.95f;
    static constexpr float Theme30AirSteerClearance = 1.1f;
    static constexpr Vec3 sDefaultRampDirection{0.0f, 0.75460553f, 0.6561787f};
    static constexpr int sJumpPadHitCapacity = 24;
    static constexpr int sAttackHitCapacity = 16;
    static constexpr int sAiAttackCandidateCapacity = 32;
    static constexpr int sRoadBoundaryHitCapacity = 32;
    static constexpr float sTraceLifeAfterSlide = 5.0f;  // seconds
    static constexpr float sBoostKickGate = 0.3f;        // seconds between boost kicks

protected:
    /// The least body a stand-in rider needs: an object on the Motor layer with the model at
    /// `modelPath` (a primitive box when it does not load), a rigid body and a box collider.
    /// It neither falls nor turns by itself, and it gets no Init, so its driver does nothing.
    static SceneObject* CreateBody(const std::string& name, const std::string& modelPath,
                                   const Vec3& position);
    void TakeBody();
    /// The row's model under the map's object (free-standing without a map). Throws
    /// std::invalid_argument naming the path when no template loads there.
    static SceneObject* InstantiateModel(const std::shared_ptr<MotorcycleTemplate>& row, GameWorldMap* map);
    /// Places the body kinematically at the position around Init, then restores it.
    void PlaceAndInit(GameWorldMap* map, const Vec3& worldPos);

    static constexpr float sBodyHeight = 1.2f;  // metres
    static constexpr float sBodyLength = 2.0f;
    static constexpr float sBodyWidth = 1.0f;

    Ref<RigidBody> mBody;
    std::unique_ptr<LiteFSM> mMainFSM;
    bool mIsPlaying = false;
    bool mMatchFrozen = false;
    bool mInitialized = false;
    bool mCanAttack = true;
    bool mDeathStarted = false;
    int32_t mInitialHP = 1;
    int32_t mLastRank = -1;

    // Freeze snapshot.
    Vec3 mFrozenVelocity;
    Vec3 mFrozenAngularVelocity;
    float mFrozenRearMotorTorque = 0.0f;
    float mFrozenRearBrakeTorque = 0.0f;
    float mFrozenFrontBrakeTorque = 0.0f;
    float mFrozenAnimatorSpeed = 1.0f;
    float mFrozenPlayerAnimatorSpeed = 1.0f;

private:
    friend class MotorcycleTestAccess;

    // Life cycle helpers.
    void BuildFSM();
    void UpdateCrown();
    void InitAccelerateEffects();
    void RideAttack(float dt);
    bool IsHorse() const;
    bool IsLeanHandlingBody() const;
    bool IsFeetOnVehicle() const;
    bool HorseBodyHandlesLaneLean() const { return IsHorse() && IsLeanHandlingBody(); }
    void ExcuteAniSpeed(bool accelerating);
    void ExcuteAniRunning(bool running);
    void ExcuteAniJump(bool isJumping);
    void ExcuteAniTurn(float turnValue);

    // Riding.
    bool TryLaunch(const WheelHit* frontHit, const WheelHit* rearHit);
    void Launch(MapElementJumpingPlatform* pad, const Vec3& contact, const Vec3& hitNormal);
    bool ProbeJumpPadAhead(MapElementJumpingPlatform*& pad);
    bool JumpPadIsAhead(const MapElementJumpingPlatform* pad) const;
    bool JumpPadCoversBike(const MapElementJumpingPlatform* pad) const;
    bool ReachedJumpPad(const MapElementJumpingPlatform* pad) const;
    void SetPadIgnored(const MapElementJumpingPlatform* pad, bool ignore);
    void ReleaseJumpPad();
    void ReleaseJumpPadIfPassed();
    bool StillOverlapsPad(const Collider& padCollider) const;
    void RideEffectZones(const WheelHit* rearHit);
    void RideTorques(const WheelHit* rearHit);
    void RideGroundContact(const WheelHit* rearHit);
    void PlayTireEffect(const std::string& effectName, const std::string& soundKey);
    void StopTireEffect();
    bool CalcRearWheelContactPoint(const SceneObject* rearwheel, Vec3& point) const;
    void PlayTireTrace(bool isGroundFriction, const Vec3& contactPoint, int tireTraceIndex);
    void PlayTrailEffect(bool isGroundFriction, const Vec3& contactPoint, int trailEffectIndex);
    void SetSidewaysVelocity(float s, float gainOrNegative);

    // Steering limits and the forked road.
    float CalcBoundaryPoint(const Vec3& dir);
    bool TryRoadLevelBoundaryOrigin(const Vec3& current, Vec3& origin) const;
    bool TryBoundaryHit(const Vec3& origin, const Vec3& dir, float& boundX) const;
    float ClampCurvedRoadSteering();
    bool TryCurvedRoadBoundary(const Vec3& direction, RaycastHit& nearest);
    float ClampSteeringToRoadAhead(float x, float steering);
    bool IsSteeringAirborne();
    bool WheelsGrounded() const;
    void SelectTheme30Branch(const Vec3& position);
    void ConstrainTheme30Road(float step);
    bool CatchForkGap(Vec3& position, Vec3& velocity);
    float ForkCarryCenter(const Vec3& position, const Theme30Route::Sample& road);
    void Level(RigidBody& rb);
    void LevelAttitude(float step);
    void LandOnRoad();

    // Model parts.
    Ref<SceneObject> mFrontwheel;
    Ref<SceneObject> mRearwheel;
    Ref<SceneObject> mFrontwheelR;
    Ref<SceneObject> mRearwheelR;
    Ref<SceneObject> mFrontwheelParent;
    Ref<SceneObject> mRearwheelParent;
    Ref<WheelCollider> mRearWheelCollider;
    Ref<WheelCollider> mFrontWheelCollider;
    Ref<SceneObject> mChassis;
    Ref<SceneObject> mSteeringHandle;
    Quat mHandleRestRotation = Quat::Identity();
    Ref<SceneObject> mColliderBody;
    Ref<SceneObject> mAccelerateNode;
    std::vector<Ref<SceneObject>> mRearwheels;
    int mRealwheelNumber = 1;
    std::vector<Vec3> mContactPoints;
    std::vector<bool> mContactValid;
    std::vector<Ref<LineRenderer>> mTireTraces;
    std::vector<Ref<ParticleSystem>> mTrailEffects;
    Vec3 mInitRealwheelLPos;
    Vec3 mInitRealwheelRPos;
    Vec3 mInitChassisPos;
    float mRearWheelRpmFactor = 1.0f;
    bool mIsStepGround = false;

    // Horse.
    Ref<Animator> mMainAnimator;
    int mAniTurnValueID = -1;
    int mAniRunningID = -1;
    int mAniJumpingID = -1;
    std::array<Ref<SceneObject>, 4> mHorseFeets;
    std::array<float, 4> mLastHorseFeetHitTimes{-1e9f, -1e9f, -1e9f, -1e9f};

    uint32_t mBoundaryLayerMask = 0;
    uint32_t mWheelContactLayerMask = 0;
    uint32_t mMotorcycleLayerMask = 0;

    // Riding.
    float mMinHorizontalOffsetFactor = 0.0f;
    Ref<MapElementJumpingPlatform> mLaunchPad;
    int mLaunchPadId = 0;
    Ref<MapElementJumpingPlatform> mLastHitJumpingPlatform;
    bool mNeedEnterHangTime = false;
    bool mJumpSpeedBlending = false;
    float mJumpSpeedBlendStart = -1.0f;
    Vec3 mJumpSpeedBlendFrom;
    Vec3 mJumpSpeedBlendTo;
    float mVisualSteering = 0.0f;
    float mLastYawAngle = 0.0f;
    std::unordered_map<std::string, Ref<ParticleSystem>> mTireEffects;
    std::string mLastPlayingTireEffectName;

    // Boost and fever.
    bool mIsAccelerating = false;
    float mAccelerateTimeRemaining = 0.0f;
    float mLastAccelerateTime = 0.0f;
    float mFeverTimeRemaining = 0.0f;
    std::vector<Ref<ParticleSystem>> mAccelerateEffects;
    std::vector<Ref<SceneObject>> mAccelerateEffectRoots;
    Ref<SceneObject> mFeverEffect;
    Ref<SceneObject> mShieldEffect;
    Ref<SceneObject> mBrokenEffect;

    // Automatic attack.
    float mAttackBufferTime = 0.0f;  // seconds a target has been in reach
    Ref<Motorcycle> mLastAiAttackTarget;
    float mLastAiAttackTargetSeenTime = -std::numeric_limits<float>::infinity();

    // Forked road.
    bool mRouteInner = false;
    bool mRouteForkCommitted = false;
    float mAIRouteForkStart = std::numeric_limits<float>::quiet_NaN();
    std::array<RaycastHit, sRoadBoundaryHitCapacity> mRoadBoundaryHits;

    // Query scratch; the capacities limit what a query returns.
    std::array<Collider*, sJumpPadHitCapacity> mJumpPadHits{};

    static inline std::unordered_map<uint64_t, Vec3> sRampDirections;
    static const bool sResetRegistered;  // back to the start with every host
};

template <class T>
T* Motorcycle::Create(const std::shared_ptr<MotorcycleTemplate>& row, int motorLevel, GameWorldMap* map,
                      const Vec3& worldPos) {
    SceneObject* model = InstantiateModel(row, map);
    T* motorcycle = model->AddComponent<T>();
    motorcycle->templateRow = row;
    motorcycle->SetAttribute(motorLevel);
    motorcycle->PlaceAndInit(map, worldPos);
    return motorcycle;
}
