#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "game/riders/Boss.h"

/// A car (or truck) that lobs grenades from a roof cannon, its body shaking with speed and its
/// wheels rolling with the road.
class BossCar : public Boss {
public:
    void Init() override;
    void Update(float dt) override;
    void Play() override;
    void OnDestroy() override;

    float wheelRadius() const { return mWheelRadius; }

    static constexpr std::array<const char*, 4> WheelNames = {"FL", "FR", "RL", "RR"};

private:
    void SpinWheels(float dt);
    void PreAttack();
    void ExcuteAttack();

    Ref<SceneObject> mBodyRoot;
    Ref<SceneObject> mWheelRoot;
    Ref<SceneObject> mCannon;
    Ref<SceneObject> mFollowNode;
    std::array<Ref<SceneObject>, 4> mWheels;
    float mWheelRadius = 0.45f;
    int mAttackTimes = 0;
};
