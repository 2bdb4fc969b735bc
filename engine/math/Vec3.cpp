/*
 * Vec3 operations that clamp, measure angles, project or ease over time. Near-zero lengths are
 * caught before they are divided by, and give a zero vector, a zero angle or the target instead.
 * SmoothDamp alone carries state between calls, in the velocity the caller passes by reference.
 */
#include "engine/math/Vec3.h"

#include "engine/math/Maths.h"

Vec3 Vec3::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    return LerpUnclamped(a, b, Maths::Clamp01(t));
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

float Vec3::Angle(Vec3 from, Vec3 to) {
    if (from.SqrMagnitude() < 1e-10f || to.SqrMagnitude() < 1e-10f) return 0.0f;
    // atan2 of cross and dot stays accurate for nearly parallel vectors, where acos does not.
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Maths::Rad2Deg;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float side = Dot(axis, Cross(from, to));
    // Right to Up crosses to Forward, so axis Forward gives 90 and axis Back gives -90.
    return Angle(from, to) * (side < 0.0f ? -1.0f : 1.0f);
}

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-12f) return Zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0)
    // scales it by 6 / 4 = 1.5, giving (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    // With a near-zero planeNormal nothing is subtracted and v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
    if (v.SqrMagnitude() <= maxLength * maxLength) return v;
    return v.Normalized() * maxLength;
}

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Maths::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Same rational approximation of exp(-x) as the scalar version.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 goal = target;
    // Limits how far the spring is stretched, and so its speed: maxSpeed 10 and smoothTime 0.5
    // allow 5 units. target then moves to match, so goal has to keep the real one.
    const Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vec3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vec3 output = target + (change + temp) * exp;

    // Past the goal means the step was too large for the approximation: settle on the goal.
    if (Dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        currentVelocity = Zero();
    }
    return output;
}
