#pragma once
#include "engine/core/Ref.h"
#include "game/riders/Boss.h"

class Animator;

/// A beast that lobs grenades from its head at the road under the player.
class BossBeast : public Boss {
public:
    void Init() override;
    void Update(float dt) override;
    /// The head aims after the animator has posed it.
    void LateUpdate(float dt) override;
    void Play() override;
    void OnDestroy() override;

private:
    void PreAttack();
    void ExcuteAttack();
    void OnDeath();

    Ref<SceneObject> mBodyRoot;
    Ref<SceneObject> mFollowNode;
    Ref<SceneObject> mLookAtNode;
    int mAttackTimes = 0;
    Ref<Animator> mAnimator;
};
