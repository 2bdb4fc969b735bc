#pragma once
#include "engine/render/Renderer.h"

/// Draws the MeshFilter's mesh on the same object; submesh i uses material i (the last
/// material for the rest).
class MeshRenderer final : public Renderer {
public:
    Bounds bounds() const override;
    const Mesh* GeometryFor(const Camera& camera, Mat4& localToWorld) override;
};
