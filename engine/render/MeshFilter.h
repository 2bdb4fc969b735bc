#pragma once
#include <memory>

#include "engine/core/Component.h"

class Mesh;

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { mMesh = std::move(mesh); }
    /// This filter's own copy of the mesh, made on first use, so edits touch no other object.
    std::shared_ptr<Mesh> mesh();

private:
    std::shared_ptr<Mesh> mMesh;
    bool mOwned = false;
};
