/*
 * Feeds the mesh of the object's MeshFilter to the renderer, placed by the object's transform. The
 * filter is looked up on every call, so a swapped mesh shows at once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return Bounds(transform().position(), Vec3::Zero());
    return TransformBounds(filter->sharedMesh()->bounds(), transform().localToWorldMatrix());
}

const Mesh* MeshRenderer::GeometryFor(const Camera&, Mat4& localToWorld) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    // Null means there is nothing to draw; localToWorld is then left unset.
    if (!filter || !filter->sharedMesh()) return nullptr;
    localToWorld = transform().localToWorldMatrix();
    return filter->sharedMesh().get();
}
