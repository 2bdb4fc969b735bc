#include "game/riders/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/app/kit/QZUtils.h"
#include "game/world/ThemePacks.h"

namespace {
constexpr const char* sMountName = "playerOffset";
constexpr const char* sCrownPath = "Entities/Information/crown";
}  // namespace

Player* Player::Create(SceneObject* parent, const std::string& skinPath, const std::string& animatorPath) {
    DeathFollowPoint.Reset();
    World& world = World::Current();
    SceneObject* mount = world.CreateObject(sMountName, parent ? &parent->transform() : nullptr);
    SceneObject* rider = nullptr;
    if (!skinPath.empty() && QZUtils::LoadTemplate(skinPath)) {
        rider = QZUtils::Instantiate(skinPath, &mount->transform());
    } else {
        Log::Warning("[Player] Rider skin does not load, riding without a model: {}", skinPath);
        rider = world.CreateObject("player", &mount->transform());
    }
    Player* player = rider->AddComponent<Player>();
    if (Animator* animator = player->mAnimator.Get(); animator && !animatorPath.empty()) {
        if (auto controller = ThemePacks::LoadRiderController(skinPath, animatorPath))
            animator->setController(controller);
        else
            Log::Warning("[Player] Rider controller does not load: {}", animatorPath);
    }
    return player;
}

void Player::OnCreate() {
    mAnimator = GetComponentInChildren<Animator>(true);
    if (QZUtils::LoadTemplate(sCrownPath)) {
        SceneObject* crown = QZUtils::Instantiate(sCrownPath, &transform());
        crown->SetActive(false);
        mCrown = crown;
    }
}

void Player::setAniSpeedValue(float v) {
    mAniSpeedValue = v;
    if (Animator* animator = mAnimator.Get()) animator->SetFloat("SpeedValue", v);
}

void Player::setAniRunning(bool running) {
    mAniRunning = running;
    if (Animator* animator = mAnimator.Get()) animator->SetBool("Running", running);
}

void Player::setAniTurnValue(float v) {
    mAniTurnValue = v;
    if (Animator* animator = mAnimator.Get()) animator->SetFloat("TurnValue", v);
}

void Player::SetRideHandleTargets(SceneObject* left, SceneObject* right) {
    mHandleL = left;
    mHandleR = right;
}

const bool Player::sResetRegistered = HostStatics::Add([] { DeathFollowPoint.Reset(); });
