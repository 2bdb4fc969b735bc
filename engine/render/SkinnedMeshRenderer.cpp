/*
 * Treats the mesh renderers below a root bone as one model. Parts() gathers them afresh on each
 * call, and bounds() and Bake() work from that list plus the renderer's own mesh. While a separate
 * root bone is inactive, GeometryFor bakes the parts into mBaked; otherwise it returns just the
 * own mesh, since active parts draw themselves.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

Transform& SkinnedMeshRenderer::Root() const {
    Transform* root = rootBone.Get();
    return root ? *root : transform();
}

bool SkinnedMeshRenderer::drawsHiddenSkeleton() const {
    const Transform& root = Root();
    // A root that is this very object never counts as hidden.
    return &root != &transform() && !root.object().activeInHierarchy();
}

std::vector<MeshRenderer*> SkinnedMeshRenderer::Parts() const {
    // The flag includes inactive objects, without which a hidden skeleton would yield no parts.
    return Root().object().GetComponentsInChildren<MeshRenderer>(drawsHiddenSkeleton());
}

Bounds SkinnedMeshRenderer::bounds() const {
    bool any = false;
    Bounds total;
    auto add = [&](const Bounds& b) {
        if (!any)
            total = b;
        else
            total.Encapsulate(b);
        any = true;
    };
    if (mMesh) add(TransformBounds(mMesh->bounds(), transform().localToWorldMatrix()));
    for (MeshRenderer* part : Parts())
        if (part->enabled()) add(part->bounds());
    // With nothing to enclose, the box is a point at this object rather than one at the world
    // origin.
    return any ? total : Bounds(transform().position(), Vec3::Zero());
}

const Mesh* SkinnedMeshRenderer::GeometryFor(const Camera&, Mat4& localToWorld) {
    localToWorld = transform().localToWorldMatrix();
    if (drawsHiddenSkeleton()) {
        if (!mBaked) mBaked = std::make_shared<Mesh>(name() + " (pose)");
        Bake(*mBaked, Parts());
        return mBaked.get();
    }
    return mMesh.get();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    // Unlike GeometryFor, this leaves out parts on inactive objects, even while the skeleton is
    // hidden.
    Bake(out, Root().object().GetComponentsInChildren<MeshRenderer>());
}

void SkinnedMeshRenderer::Bake(Mesh& out, const std::vector<MeshRenderer*>& parts) const {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<int> tris;
    const Mat4 toLocal = transform().worldToLocalMatrix();
    auto append = [&](const Mesh& mesh, const Mat4& toWorld) {
        const Mat4 m = toLocal * toWorld;
        // Indices count from each mesh's own first vertex, so they are shifted by the vertices
        // already added: after a 24-vertex mesh, index 0 becomes 24.
        const int base = int(v.size());
        for (const Vec3& p : mesh.vertices())
            v.push_back(m.MultiplyPoint3x4(p));
        for (size_t i = 0; i < mesh.vertices().size(); ++i) {
            n.push_back(i < mesh.normals().size() ? m.MultiplyVector(mesh.normals()[i]).Normalized()
                                                  : Vec3::Up());
            uv.push_back(i < mesh.uv().size() ? mesh.uv()[i] : Vec2::Zero());
        }
        for (int i : mesh.triangles())
            tris.push_back(base + i);
    };
    if (mMesh) append(*mMesh, transform().localToWorldMatrix());
    for (MeshRenderer* part : parts) {
        const MeshFilter* filter = part->GetComponent<MeshFilter>();
        if (part->enabled() && filter && filter->sharedMesh())
            append(*filter->sharedMesh(), part->transform().localToWorldMatrix());
    }
    out.SetGeometry(std::move(v), std::move(n), std::move(uv), {}, std::move(tris));
}
