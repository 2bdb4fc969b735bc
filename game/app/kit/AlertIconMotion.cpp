/*
 * Starts a looping punch about z when the icon is enabled and ends it when disabled, levelling the
 * icon both times.
 */
#include "game/app/kit/AlertIconMotion.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void AlertIconMotion::OnEnable() {
    Tweens::KillTarget(transform());
    transform().setLocalRotation(Quat::Identity());
    Tweens::PunchRotation(transform(), Vec3(0.0f, 0.0f, sPunchDegrees), sPeriod, sVibrato, sElasticity)
        .SetEase(Ease::OutQuad)
        .SetLoops(-1, LoopType::Restart);
}

void AlertIconMotion::OnDisable() {
    // Killed before the reset, since a running tween could tilt the icon again.
    Tweens::KillTarget(transform());
    transform().setLocalRotation(Quat::Identity());
}
