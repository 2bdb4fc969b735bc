/*
 * Gives a filter its own mesh on demand: a new empty one if none is set, otherwise a full copy of
 * the shared one.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mMesh) {
        mMesh = std::make_shared<Mesh>();
        mOwned = true;
    } else if (!mOwned) {
        auto copy = std::make_shared<Mesh>(mMesh->name() + " Instance");
        copy->setVertices(mMesh->vertices());
        copy->setNormals(mMesh->normals());
        copy->setUv(mMesh->uv());
        copy->setColors(mMesh->colors());
        // The vertices must already be in the copy, because SetTriangles rejects indices that do
        // not fit them.
        copy->setSubMeshCount(mMesh->subMeshCount());
        for (int s = 0; s < mMesh->subMeshCount(); ++s)
            copy->SetTriangles(mMesh->GetTriangles(s), s);
        mMesh = std::move(copy);
        mOwned = true;
    }
    return mMesh;
}
