#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorLayerPlayer.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/HumanoidIK.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Kept for templates and callers; there are no renderers to cull against yet, so every
/// mode animates.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };
/// Which time drives the animator in the frame loop.
enum class AnimatorUpdateMode { Normal, UnscaledTime };
enum class AvatarIKGoal { LeftHand = 0, RightHand = 1 };

/// Plays an animator controller on the bones under its object. The frame loop updates it after
/// tweens and before late update, then runs the IK pass; Update(dt) advances it by hand, and
/// Update(0) applies a Play or CrossFade at once. Bones are found by name when the controller is
/// set (or at Rebind); a bone no clip animates is left alone.
class Animator : public Component {
public:
    /// The animation stage drives animators; Update is the manual advance, not a frame callback.
    static constexpr Phase sExcludedPhases = Phase::Update;
    static int StringToHash(std::string_view name) { return AnimatorHash::Of(name); }
    static constexpr float sKeepTime = std::numeric_limits<float>::quiet_NaN();

    const std::shared_ptr<const AnimatorController>& controller() const { return mController; }
    /// Resets parameters to their defaults and every layer to its default state. Null stops animating.
    void setController(std::shared_ptr<const AnimatorController> controller);

    float speed() const { return mSpeed; }
    void setSpeed(float speed) { mSpeed = speed; }
    bool applyRootMotion() const { return mApplyRootMotion; }
    /// On: curves of the animator's own object ("" bone) move it by their change each update.
    void setApplyRootMotion(bool on) { mApplyRootMotion = on; }
    AnimatorCullingMode cullingMode() const { return mCullingMode; }
    void setCullingMode(AnimatorCullingMode mode) { mCullingMode = mode; }
    AnimatorUpdateMode updateMode() const { return mUpdateMode; }
    void setUpdateMode(AnimatorUpdateMode mode) { mUpdateMode = mode; }
    /// A humanoid rig takes part in the IK pass.
    bool isHuman() const { return mHumanoid; }
    void setHumanoid(bool humanoid);

    // Parameters, by name or by StringToHash id. Unknown ids log a warning once.
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    /// Eases toward value: dampTime is roughly the seconds to get there, deltaTime this frame's seconds.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    /// Stays set until a transition uses it.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    // States. A name may be plain or layer-qualified; layer -1 takes the first layer that has it.
    // Requests apply at the next update; normalizedTime sKeepTime plays from the start, or on
    // from where it is when the state already plays.
    void Play(std::string_view state, int layer = -1, float normalizedTime = sKeepTime) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = sKeepTime);
    /// Over normalizedDuration passes of the current state. With offset sKeepTime a cross-fade
    /// to the state already playing (or already faded to) is ignored.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = sKeepTime) {
        CrossFade(StringToHash(state), normalizedDuration, layer, normalizedTimeOffset);
    }
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = sKeepTime);
    /// Over durationSeconds.
    void CrossFadeInFixedTime(std::string_view state, float durationSeconds, int layer = -1,
                              float normalizedTimeOffset = sKeepTime) {
        CrossFadeInFixedTime(StringToHash(state), durationSeconds, layer, normalizedTimeOffset);
    }
    void CrossFadeInFixedTime(int stateHash, float durationSeconds, int layer = -1,
                              float normalizedTimeOffset = sKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// Empty (hash 0) when the layer is not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    /// A short-name or full-path hash.
    bool HasState(int layer, int stateHash) const;
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;

    /// Advances by dt seconds (times speed) and runs the IK pass; works while disabled too.
    void Update(float dt) override;
    /// Finds the bones again and takes their current pose as the rest pose.
    void Rebind();

    // IK pass: set these inside onIK; they hold for this pass only.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { mGoals.handWeight[int(goal)] = weight; }
    void SetIKPosition(AvatarIKGoal goal, const Vec3& worldPosition) {
        mGoals.handPosition[int(goal)] = worldPosition;
    }
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f);
    void SetLookAtPosition(const Vec3& worldPosition) { mGoals.lookPosition = worldPosition; }
    /// Raised on humanoid animators after the pose is written, before late update.
    Event<Animator&> onIK;
    /// A clip's event passed by a playing state.
    Event<const AnimationEvent&> onAnimationEvent;

    /// Stops writing the bones under subtree (a ragdoll took them); Reclaim gives them back.
    void ReleaseBones(const Transform& subtree);
    void ReclaimBones(const Transform& subtree);

    /// Takes up a controller that a template or clone wrote without setController.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorRunner;
    friend void RegisterAnimComponents(World& world);

    struct Bone {
        Ref<Transform> transform;
        int channel[3] = {-1, -1, -1};  // by PoseChannelKind
        Vec3 restPosition, restScale = Vec3::One();
        Quat restRotation;
        bool root = false;
        bool released = false;
    };
    struct LayerPose {
        std::vector<Vec4> value;
        std::vector<float> weight;
        std::vector<Vec4> snapshot;
        std::vector<float> snapshotWeight;
    };

    /// One update without the IK pass; dt in seconds before speed.
    void Evaluate(float dt);
    void RunIK();
    bool Valid() const { return mController != nullptr; }
    int ResolveLayer(int stateHash, int layer, int& state) const;
    int Param(int id, AnimatorParameterType type) const;
    AnimatorStateInfo Info(int layer, const StatePlayback& p) const;
    void Bind();
    void MarkReleased();
    void SampleLayer(size_t layer);
    void Accumulate(const AnimatorState& s, const StatePlayback& p, float w, LayerPose& pose) const;
    void WritePose();
    void ApplyRootMotion(float dt);
    void CollectEvents(const AnimatorState& s, const StatePlayback& p,
                       std::vector<const AnimationEvent*>& out) const;

    std::shared_ptr<const AnimatorController> mController;
    std::vector<float> mValues;    // per parameter; bools and triggers 0 or 1
    std::vector<float> mVelocity;  // damped floats
    std::vector<AnimatorLayerPlayer> mLayers;
    std::vector<LayerPose> mPoses;
    std::vector<Vec4> mFinal;
    std::vector<uint8_t> mFinalSet;
    std::vector<Vec4> mRest;  // per channel
    std::vector<Bone> mBones;
    std::vector<Ref<Transform>> mReleased;
    mutable std::vector<int> mWarned;  // unknown ids already reported (a getter may report)
    IKGoals mGoals;
    HumanoidIK mIK;
    float mSpeed = 1.0f;
    AnimatorCullingMode mCullingMode = AnimatorCullingMode::AlwaysAnimate;
    AnimatorUpdateMode mUpdateMode = AnimatorUpdateMode::Normal;
    bool mApplyRootMotion = false;
    bool mHumanoid = false;
    bool mBound = false;
    bool mRunnerKnows = false;
};
