/*
 * Holds the record of one collider pair, meant to be refilled: Set resets the contact count, so it
 * must run before AddContact stores points for a new pair.
 */
#include "engine/physics/Collision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

Collider* Collision::collider() const {
    return mCollider.Get();
}
RigidBody* Collision::rigidBody() const {
    return mBody.Get();
}

SceneObject* Collision::object() const {
    if (RigidBody* body = mBody.Get()) return &body->object();
    if (Collider* c = mCollider.Get()) return &c->object();
    return nullptr;
}

void Collision::Set(Collider* other, RigidBody* otherBody, int layer, const Vec3& relativeVelocity) {
    mCollider = other;
    mBody = otherBody;
    mLayer = layer;
    mRelativeVelocity = relativeVelocity;
    mContactCount = 0;
}

void Collision::AddContact(const ContactPoint& contact) {
    // Points past the eighth are dropped, which keeps the count within the array.
    if (mContactCount < sMaxContacts) mContacts[mContactCount++] = contact;
}
