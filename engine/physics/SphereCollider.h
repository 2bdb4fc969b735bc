#pragma once
#include "engine/physics/Collider.h"

/// Sphere in the object's local space; the radius scales by the largest axis of the world scale.
class SphereCollider final : public Collider {
public:
    const Vec3& center() const { return mCenter; }
    void setCenter(const Vec3& c);
    float radius() const { return mRadius; }  // metres before scale
    void setRadius(float r);

    /// Fits the object's mesh bounds when the render side can tell them and nobody (a template,
    /// a clone) has given the sphere a centre or radius of its own.
    void OnCreate() override;
    Vec3 shapeCenter() const override { return mCenter; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) override;

private:
    friend void RegisterPhysicsComponents(World& world);
    Vec3 mCenter;
    float mRadius = 0.5f;
};
