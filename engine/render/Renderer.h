#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"

class Camera;
class Material;
class Mesh;

/// Anything drawn in the 3D view. Registered with the world's Graphics while live; a camera
/// draws it when the object's layer is in the camera's culling mask. Shadows are never cast.
class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return mMaterials; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// The first material; null when there is none.
    std::shared_ptr<Material> sharedMaterial() const { return mMaterials.empty() ? nullptr : mMaterials[0]; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of the first material, made on first use, so edits touch
    /// no other renderer. Null when there is no material.
    std::shared_ptr<Material> material();
    /// Own copies of every material.
    std::vector<std::shared_ptr<Material>> materials();

    /// World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    /// What to draw for camera: a mesh (valid until the next call) and its local-to-world
    /// matrix; null draws nothing. Ribbons and particles build camera-facing geometry here.
    virtual const Mesh* GeometryFor(const Camera& camera, Mat4& localToWorld) = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The world box around a local box moved by m.
    static Bounds TransformBounds(const Bounds& local, const Mat4& m);

private:
    std::vector<std::shared_ptr<Material>> mMaterials;
    std::vector<bool> mOwned;  // per slot: the material is this renderer's own copy
    bool mInGraphics = false;  // on the world's list of renderers
};
