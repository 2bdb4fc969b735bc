#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class MeshRenderer;
class Transform;

/// Stand-in for a skinned model. Our models are primitives parented to named bone nodes,
/// so the "skin" is the mesh renderers below the root bone: they follow their bones by
/// being their children. This renderer answers for them as one (bounds, baking) and may
/// draw a mesh of its own rigidly on its object.
///
/// A skeleton kept inactive (a ragdoll waiting to be thrown) would hide its parts with it, so
/// while the root bone is inactive this renderer draws the parts itself, baked in their current
/// pose with its own materials; once the skeleton is active the parts draw themselves again.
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
    /// The own mesh; while the skeleton is inactive, the own mesh and the parts baked together.
    const Mesh* GeometryFor(const Camera& camera, Mat4& localToWorld) override;

    /// Writes the current pose (every active part, in this renderer's local space) into out
    /// as one submesh.
    void BakeMesh(Mesh& out) const;
    /// True while a root bone of its own is inactive, so its parts are drawn by this renderer.
    bool drawsHiddenSkeleton() const;

private:
    Transform& Root() const;
    std::vector<MeshRenderer*> Parts() const;
    void Bake(Mesh& out, const std::vector<MeshRenderer*>& parts) const;

    std::shared_ptr<Mesh> mMesh;
    std::shared_ptr<Mesh> mBaked;  // the hidden skeleton's pose, rebaked each draw
};
