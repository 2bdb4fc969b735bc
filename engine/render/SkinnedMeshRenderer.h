#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class Transform;

/// Stand-in for a skinned model. Our models are primitives parented to named bone nodes,
/// so the "skin" is the mesh renderers below the root bone: they follow their bones by
/// being their children. This renderer answers for them as one (bounds, baking) and may
/// draw a mesh of its own rigidly on its object.
class SkinnedMeshRenderer final : public Renderer {
public:
    /// Where the parts hang; null means this renderer's own object.
    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;
    /// Keep the bounds current while no camera draws the model.
    bool updateWhenOffscreen = false;

    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { mMesh = std::move(mesh); }

    /// The union of the parts' world boxes (and the own mesh's), computed on the spot.
    Bounds bounds() const override;
    const Mesh* GeometryFor(const Camera& camera, Mat4& localToWorld) override;

    /// Writes the current pose (every active part, in this renderer's local space) into out
    /// as one submesh.
    void BakeMesh(Mesh& out) const;

private:
    Transform& Root() const;

    std::shared_ptr<Mesh> mMesh;
};
