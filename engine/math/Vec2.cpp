/*
 * Vec2 operations that guard against near-zero lengths or lean on Maths, built on the header's
 * inline arithmetic.
 */
#include "engine/math/Vec2.h"

#include "engine/math/Maths.h"

Vec2 Vec2::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
}

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
    return LerpUnclamped(a, b, Maths::Clamp01(t));
}

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    const Vec2 delta = target - current;
    const float distance = delta.Magnitude();
    // The zero test matters for a negative maxDistanceDelta, which would otherwise divide 0 by 0
    // below.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

float Vec2::Angle(Vec2 from, Vec2 to) {
    if (from.SqrMagnitude() < 1e-10f || to.SqrMagnitude() < 1e-10f) return 0.0f;
    // atan2 of cross and dot stays accurate for nearly parallel vectors, where acos does not.
    const float cross = from.x * to.y - from.y * to.x;
    // From (1, 0) to (0, 1) cross is 1 and dot is 0, giving 90.
    return std::atan2(std::fabs(cross), Dot(from, to)) * Maths::Rad2Deg;
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    // A cross of 0 counts as positive, so (1, 0) to (-1, 0) gives 180, not -180.
    return Angle(from, to) * (cross < 0.0f ? -1.0f : 1.0f);
}

Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength) {
    if (v.SqrMagnitude() <= maxLength * maxLength) return v;
    return v.Normalized() * maxLength;
}
