#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Mat4.h"

class Camera;
class Material;
class Mesh;

/// A mesh drawn for one frame only, without a renderer.
struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    Mat4 matrix;  // local to world
    std::shared_ptr<Material> material;
    int layer = 0;
    int submesh = 0;
    Ref<Camera> camera;  // empty: every camera that sees the layer
    bool everyCamera = true;
};
