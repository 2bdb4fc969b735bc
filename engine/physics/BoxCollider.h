#pragma once
#include "engine/physics/Collider.h"

/// Box in the object's local space (metres before scale).
class BoxCollider final : public Collider {
public:
    const Vec3& center() const { return mCenter; }
    void setCenter(const Vec3& c);
    /// Full edge lengths.
    const Vec3& size() const { return mSize; }
    void setSize(const Vec3& s);

    /// Fits the object's mesh bounds when the render side can tell them and nobody (a template,
    /// a clone) has given the box a centre or size of its own.
    void OnCreate() override;
    Vec3 shapeCenter() const override { return mCenter; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) override;

private:
    friend void RegisterPhysicsComponents(World& world);
    Vec3 mCenter;
    Vec3 mSize = Vec3::One();
};
