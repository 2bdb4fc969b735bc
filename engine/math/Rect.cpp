/*
 * Converts between points and 0..1 fractions of a rect, one axis at a time.
 */
#include "engine/math/Rect.h"

#include "engine/math/Maths.h"

Vec2 Rect::NormalizedToPoint(const Rect& rect, Vec2 normalized) {
    // With x 10 and width 20, 0.25 gives 15.
    return {Maths::Lerp(rect.xMin(), rect.xMax(), normalized.x),
            Maths::Lerp(rect.yMin(), rect.yMax(), normalized.y)};
}

Vec2 Rect::PointToNormalized(const Rect& rect, Vec2 point) {
    return {Maths::InverseLerp(rect.xMin(), rect.xMax(), point.x),
            Maths::InverseLerp(rect.yMin(), rect.yMax(), point.y)};
}
