#pragma once
#include <memory>
#include <string>

#include "engine/render/PrimitiveType.h"

class Mesh;
class SceneObject;
class World;

/// Built-in meshes, all centred on the origin in metres: cube 1 m, sphere 1 m across,
/// capsule and cylinder 1 m across and 2 m tall along y, plane 10 × 10 m facing up,
/// quad 1 × 1 m facing -z (towards a default camera).
class MeshPrimitives {
public:
    /// A fresh mesh each call, so callers may edit it.
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    /// One shared mesh per type for this world's renderers; don't edit it.
    static std::shared_ptr<Mesh> Shared(World& world, PrimitiveType type);
    /// An object with a mesh filter and a mesh renderer using the world's default material.
    static SceneObject* CreateObject(World& world, PrimitiveType type, std::string name = {});
};
