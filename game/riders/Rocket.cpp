/*
 * Runs the pickup rocket from its idle show to its mounting. Creation starts endless spin and bob
 * tweens; mounting stops them, attaches the rocket to the rider and tweens it from its old world
 * place into the mount.
 */
#include "game/riders/Rocket.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/riders/Weapon1RocketVisual.h"

void Rocket::OnCreate() {
    Weapon1RocketVisual::Apply(&object());
    mLastRayLightEffect = GameManager::PlayEffect(sGlowEffect, &transform());
    Tweens::LocalRotate(transform(), Vec3(0.0f, 360.0f, 0.0f), sSpinSeconds, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // The bob rises from the height the node has at creation, so it must be placed before this
    // runs.
    Tweens::LocalMoveY(transform(), transform().localPosition().y + sBobHeight, sBobSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

Rocket* Rocket::AppendToPlayer(Player* player) {
    Transform& t = transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // The endless tweens would otherwise keep writing the same transform during the flight.
    Tweens::KillTarget(t);
    Weapon1RocketVisual::AttachToPlayer(&object(), player, false);
    // The mounted angles have to be read before the old world pose is put back, as they are where
    // the flight ends.
    const Vec3 mountedEuler = t.localEulerAngles();
    // It keeps its place on the ramp for a moment, then flies into the hand.
    t.SetPositionAndRotation(position, rotation);
    Tweens::LocalRotate(t, mountedEuler, sFlyInSeconds).SetEase(Ease::InSine);
    Tweens::LocalMove(t, Vec3(), sFlyInSeconds).SetEase(Ease::InSine);
    if (mLastRayLightEffect) world().Destroy(&mLastRayLightEffect->object());
    mLastRayLightEffect.Reset();
    return this;
}

SceneObject* Rocket::warHead() const {
    return QZUtils::FindObjectByName(&object(), "warhead");
}
