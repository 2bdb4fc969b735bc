/*
 * Passes a subtree of bodies back and forth between animator and physics. Both forms of Activate
 * end in HandOver, which differs only in whether a start velocity is imposed, and Deactivate
 * undoes the kinematic and animator part using the animator remembered there.
 */
#include "engine/anim/Ragdoll.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

std::vector<RigidBody*> Ragdoll::bodies() const {
    return object().GetComponentsInChildren<RigidBody>(true);
}

void Ragdoll::Activate(bool detach) {
    HandOver(detach, nullptr);
}

void Ragdoll::Activate(const Vec3& velocity, bool detach) {
    HandOver(detach, &velocity);
}

void Ragdoll::HandOver(bool detach, const Vec3* velocity) {
    // The animator lives on this object or above it; it must stop posing us before physics starts.
    mAnimator = object().GetComponentInParent<Animator>(true);
    if (mAnimator) mAnimator->ReleaseBones(transform());
    mActive = true;
    if (!object().activeSelf()) object().SetActive(true);
    if (detach && transform().parent()) transform().SetParent(nullptr, true);
    for (Collider* c : object().GetComponentsInChildren<Collider>(true))
        c->setEnabled(true);
    for (RigidBody* body : bodies()) {
        body->setIsKinematic(false);
        if (velocity) {
            body->setVelocity(*velocity);
            body->setAngularVelocity(Vec3::Zero());
        }
        body->WakeUp();
    }
}

void Ragdoll::Deactivate() {
    // Bones are reclaimed only after a hand-over. Colliders stay enabled and a detached object
    // stays unparented.
    if (!mActive) return;
    mActive = false;
    // Physics lets go of the bodies before the animator takes the bones back.
    for (RigidBody* body : bodies())
        body->setIsKinematic(true);
    if (mAnimator) mAnimator->ReclaimBones(transform());
}
