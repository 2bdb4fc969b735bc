#pragma once
#include <array>
#include <span>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

class Collider;
class RigidBody;
class SceneObject;

/// One point of a contact, in world space.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;              // unit, from the other collider toward the receiving one
    float separation = 0.0f;  // metres; negative while penetrating
};

/// What a contact callback receives: the other side of one collider pair.
class Collision {
public:
    static constexpr int sMaxContacts = 8;

    /// The other collider; null once it has been destroyed.
    Collider* collider() const;
    /// The other collider's body; null for a static collider.
    RigidBody* rigidBody() const;
    /// The other body's object when it has a body, else the other collider's object.
    SceneObject* object() const;
    /// Layer of object(), taken when the contact was found.
    int layer() const { return mLayer; }
    /// Other body's velocity minus ours before the solver ran (m/s).
    const Vec3& relativeVelocity() const { return mRelativeVelocity; }
    int contactCount() const { return mContactCount; }
    const ContactPoint& GetContact(int index) const { return mContacts[index]; }
    std::span<const ContactPoint> contacts() const { return {mContacts.data(), size_t(mContactCount)}; }

    // Filled by the physics world.
    void Set(Collider* other, RigidBody* otherBody, int layer, const Vec3& relativeVelocity);
    void AddContact(const ContactPoint& contact);

private:
    Ref<Collider> mCollider;
    Ref<RigidBody> mBody;
    int mLayer = 0;
    Vec3 mRelativeVelocity;
    std::array<ContactPoint, sMaxContacts> mContacts{};
    int mContactCount = 0;
};
