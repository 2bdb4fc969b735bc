#pragma once
#include <memory>

#include "engine/math/Vec2.h"

class Texture;

/// One queued ground mark: world x and z of its ends, its width in stamp pixels and its brush.
struct StampInfo {
    Vec2 p1;
    Vec2 p2;
    int size = 0;
    std::shared_ptr<Texture> brush;  // null for a brush that did not load: drawn untextured

    void Set(Vec2 from, Vec2 to, int width, std::shared_ptr<Texture> texture) {
        p1 = from;
        p2 = to;
        size = width;
        brush = std::move(texture);
    }
};
