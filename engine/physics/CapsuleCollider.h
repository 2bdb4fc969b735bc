#pragma once
#include "engine/physics/Collider.h"

/// Capsule along a local axis; height is the full length tip to tip (metres before scale).
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    const Vec3& center() const { return mCenter; }
    void setCenter(const Vec3& c);
    float radius() const { return mRadius; }
    void setRadius(float r);
    float height() const { return mHeight; }
    void setHeight(float h);
    Axis direction() const { return mDirection; }
    void setDirection(Axis a);

    Vec3 shapeCenter() const override { return mCenter; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) override;

private:
    friend void RegisterPhysicsComponents(World& world);
    Vec3 mCenter;
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    Axis mDirection = Axis::Y;
};
