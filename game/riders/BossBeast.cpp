/*
 * Runs a boss that sways with its sideways speed and fires rows of grenades. Update poses the
 * body, while LateUpdate turns the head once the animator has run. The shooting is a loop of
 * scheduled calls: Play waits one cooldown, PreAttack draws the length of a row, and ExcuteAttack
 * fires, counts down and schedules either itself or the next PreAttack. Init has to come first,
 * since the other methods use the nodes it finds.
 */
#include "game/riders/BossBeast.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/tables/BossAttributeTemplate.h"

void BossBeast::Init() {
    Boss::Init();
    mAnimator = object().GetComponentInChildren<Animator>(true);
    if (!mAnimator) Require(nullptr, "Animator");
    mBodyRoot = Require(QZUtils::FindObjectByName(&object(), "root"), "root");
    mLookAtNode = Require(QZUtils::FindObjectByNameInAllChildren(&object(), "LookAt"), "LookAt");
    // Created without a parent, so it does not share the boss's sway and has to be destroyed
    // separately in OnDestroy.
    mFollowNode = world().CreateObject("__BossBeast__FollowNode");
    transform().setLocalEulerAngles(Vec3(-15.0f, 0.0f, 0.0f));
    onDeath.Add(this, &BossBeast::OnDeath);
}

void BossBeast::Update(float dt) {
    Boss::Update(dt);
    if (mDead || !mInitialized || !mAttribute) return;
    // Only z is copied. The node runs along the middle of the road at x = 0, whatever the boss
    // does sideways.
    if (mFollowNode) mFollowNode->transform().setPosition(Vec3(0.0f, 0.0f, transform().position().z));
    if (!target) return;
    const float vx = mVelocity.x;
    Transform& body = mBodyRoot->transform();
    // With vx = 5 the goal is pitch -10, yaw 175 and roll 15. The pitch uses the absolute value,
    // so it has the same sign for a move to either side. Each frame closes 8 * dt of the gap, or
    // 16% at dt = 0.02.
    body.setLocalRotation(Quat::Slerp(body.localRotation(),
                                      Quat::FromEuler(Vec3(-std::fabs(2.0f * vx), 180.0f - vx, 3.0f * vx)),
                                      8.0f * dt));
    body.setLocalPosition(Vec3(0.0f, std::sin(3.0f * Time::time()) * 0.3f, 0.0f));
}

void BossBeast::LateUpdate(float) {
    if (mDead || !target || !mLookAtNode) return;
    Transform& look = mLookAtNode->transform();
    Transform* head = look.parent();
    // The head aims at the road under the player.
    const Vec3 aim = target->transform().position() - Vec3(0.0f, 16.0f, 0.0f) - look.position();
    // A vector this short has no usable direction to turn towards.
    if (aim.SqrMagnitude() < 1e-8f) return;
    // The turn that brings the LookAt node's forward onto the aim is applied to its parent in
    // world space, so the node is carried along with the head.
    head->setRotation(Quat::FromToRotation(look.forward(), aim) * head->rotation());
}

void BossBeast::Play() {
    OnRandomFollow();
    Schedule("PreAttack", mAttribute->attackCD, [this] { PreAttack(); });
}

void BossBeast::PreAttack() {
    mAttackTimes = Random::Global().Range(mAttribute->attackMinComb, mAttribute->attackMaxComb + 1);
    if (mAnimator) mAnimator->CrossFadeInFixedTime("attack01", 0.15f);
    Schedule("ExcuteAttack", 0.75f, [this] { ExcuteAttack(); });
}

void BossBeast::ExcuteAttack() {
    SampleSound2D::PlayEffect("1028");
    Transform& look = mLookAtNode->transform();
    if (Transform* fire = GameManager::PlayITOEffect("boss03_fire", &look, 1.0f))
        fire->setLocalPosition(Vec3(0.0f, 0.0f, 2.0f));
    LaunchGrenade("grenade01", look.position() + look.forward() * 2.0f, look.forward(),
                  mFollowNode ? &mFollowNode->transform() : nullptr);
    // The count is tested after the shot: a draw of 3 fires at 3, 2 and 1, then goes back to
    // PreAttack.
    mAttackTimes -= 1;
    if (mAttackTimes > 0) {
        Schedule("ExcuteAttack", mAttribute->attackCombInterval, [this] { ExcuteAttack(); });
    } else {
        if (mAnimator) mAnimator->CrossFadeInFixedTime("attack03", 0.15f);
        Schedule("PreAttack", mAttribute->attackCD, [this] { PreAttack(); });
    }
}

void BossBeast::OnDeath() {
    // These tweens own the transforms, not the component, which goes right after.
    Tweens::LocalRotate(mBodyRoot->transform(), Vec3(0.0f, 180.0f, 0.0f), 0.3f).SetEase(Ease::Linear);
    // The slide covers one second's worth of z velocity in 1.5 seconds: from z = 100 at speed 12
    // it ends at 112.
    Tweens::MoveZ(transform(), transform().position().z + mVelocity.z, 1.5f).SetEase(Ease::OutSine);
    Tweens::LocalRotate(transform(), Vec3(), 0.3f).SetEase(Ease::Linear);
    if (mAnimator) mAnimator->CrossFadeInFixedTime("dead", 0.15f);
}

void BossBeast::OnDestroy() {
    if (mFollowNode) world().Destroy(mFollowNode.Get());
}
