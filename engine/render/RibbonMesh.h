#pragma once
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

class Mesh;

/// Camera-facing strips for lines and trails: two vertices per point, spread sideways
/// (perpendicular to the line and to the view direction) by that point's width in metres.
/// u runs 0..1 along the strip, v across it.
class RibbonMesh {
public:
    static void Build(Mesh& out, std::span<const Vec3> points, std::span<const float> widths,
                      std::span<const Color> colors, Vec3 cameraPosition);
};
