/*
 * Moves a fired warhead from its old parent onto the carrier's nodes.
 */
#include "game/riders/WarheadCarrier.h"

#include "engine/math/Random.h"

bool WarheadCarrier::Catch(SceneObject* warhead) {
    SceneObject* root = mRoot.Get();
    SceneObject* rotate = mRotate.Get();
    if (!root || !rotate || !warhead) return false;
    Transform& w = warhead->transform();
    // Copied before the reparenting, which replaces the warhead's pose; otherwise the flight would
    // not start where the warhead was.
    root->transform().SetPositionAndRotation(w.position(), w.rotation());
    w.SetParent(&rotate->transform(), false);
    w.SetLocalPositionAndRotation(Vec3(), Quat::Identity());
    mWarhead = warhead;
    rotate->transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, float(Random::Global().Range(0, 360))));
    return true;
}
