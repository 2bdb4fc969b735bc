#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/tween/TweenHandle.h"
#include "game/riders/Boss.h"

class Motorcycle;

/// A helicopter that strafes a line of ground impacts towards the player from all its cannons.
class BossCopter : public Boss {
public:
    void Init() override;
    void Update(float dt) override;
    /// The propeller turns after the animators have run.
    void LateUpdate(float dt) override;
    void Play() override;
    void OnDestroy() override;

    const std::vector<Ref<SceneObject>>& cannons() const { return mCannons; }

    static constexpr float PropellerSpeed = 1440.0f;  // degrees per second
    static constexpr float sHitHalfWidth = 0.75f;
    static constexpr float sHitHalfLength = 3.0f;
    static constexpr float sHitInterval = 0.25f;  // at most one hit this often, game seconds

private:
    void CollectCannons();
    void PreAttack();
    void ExcuteAttack();
    void FireFrom(SceneObject* cannon, const Vec3& point);
    void Impact(const Vec3& point);
    Motorcycle* FindVictim(const Vec3& point) const;
    void FadeStrafeSound();

    Ref<SceneObject> mBodyRoot;
    Ref<SceneObject> mPropeller;
    Quat mPropellerInitialRotation = Quat::Identity();
    float mPropellerAngle = 0.0f;
    std::vector<Ref<SceneObject>> mCannons;
    int mAttackTimes = 0;
    int mMaxAttackTimes = 0;
    float mShootTargetX = 0.0f;
    float mLastHitTime = 0.0f;
    TweenHandle mStrafeFade;
};
