/*
 * Turns radius, height and axis into a Bullet capsule; each setter reports its change through
 * ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>
#include <cmath>

void CapsuleCollider::setCenter(const Vec3& c) {
    mCenter = c;
    ShapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    mRadius = r;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    mHeight = h;
    ShapeChanged();
}

void CapsuleCollider::setDirection(Axis a) {
    mDirection = a;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale, bool) {
    const int axis = int(mDirection);
    const Vec3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    const float along = s[axis];
    // The cross-section stays round, so the larger of the other two scales wins: axis Y with scale
    // (2, 1, 3) gives 3.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // The floor keeps a zero radius or scale from giving an empty shape.
    const float radius = std::max(std::fabs(mRadius) * across, 1e-4f);
    // A capsule shorter than its diameter is a sphere: the straight part is never negative.
    const float straight = std::max(std::fabs(mHeight) * along - 2.0f * radius, 0.0f);
    // Bullet takes the length between the cap centres: height 2 and radius 0.5 at scale 1 give 1.
    switch (mDirection) {
    case Axis::X:
        return std::make_unique<btCapsuleShapeX>(radius, straight);
    case Axis::Z:
        return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default:
        return std::make_unique<btCapsuleShape>(radius, straight);
    }
}
