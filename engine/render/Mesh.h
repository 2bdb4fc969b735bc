#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

/// Triangle geometry readable and writable at run time (the game cuts meshes and builds
/// colliders from them). Positions and normals are in the mesh's local space, metres.
/// Shared between renderers through std::shared_ptr.
class Mesh {
public:
    explicit Mesh(std::string name = {});

    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

    const std::vector<Vec3>& vertices() const { return mVertices; }
    /// Also recomputes the bounds.
    void setVertices(std::vector<Vec3> vertices);
    const std::vector<Vec3>& normals() const { return mNormals; }
    void setNormals(std::vector<Vec3> normals);
    const std::vector<Vec2>& uv() const { return mUv; }
    void setUv(std::vector<Vec2> uv);
    /// Per-vertex colours; empty means white.
    const std::vector<Color>& colors() const { return mColors; }
    void setColors(std::vector<Color> colors);

    int subMeshCount() const { return int(mSubMeshes.size()); }
    void setSubMeshCount(int count);
    /// Empty for a submesh that does not exist.
    const std::vector<int>& GetTriangles(int submesh) const;
    /// Three indices per triangle. Returns false (and changes nothing) when the count is not a
    /// multiple of three or an index is outside the vertex list.
    bool SetTriangles(std::vector<int> indices, int submesh);
    /// Every submesh's triangles, in submesh order.
    std::vector<int> triangles() const;
    /// Replaces all submeshes by one.
    bool setTriangles(std::vector<int> indices);

    /// Replaces the whole mesh by one submesh in a single change, for geometry rebuilt every
    /// frame. Missing normals, uvs or colours read as up, zero and white. False (and an empty
    /// mesh) when the triangles do not fit the vertices, as SetTriangles.
    bool SetGeometry(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uv,
                     std::vector<Color> colors, std::vector<int> triangles);

    /// The surface encloses a volume and faces outwards, so faces turned away from the camera
    /// are never seen and are skipped. Off until a builder says so; any geometry change turns
    /// it off again.
    bool closed() const { return mClosed; }
    void setClosed(bool closed) { mClosed = closed; }

    /// Local-space box around the vertices.
    const Bounds& bounds() const { return mBounds; }
    void RecalculateBounds();
    /// Smooth normals: the area-weighted average of the faces around each vertex.
    void RecalculateNormals();
    void Clear();

    /// Unique for the life of the process and bumped by every change, so GPU copies know
    /// when to upload again.
    uint64_t id() const { return mId; }
    uint32_t version() const { return mVersion; }

private:
    void Touch() {
        ++mVersion;
        mClosed = false;
    }

    std::string mName;
    std::vector<Vec3> mVertices;
    std::vector<Vec3> mNormals;
    std::vector<Vec2> mUv;
    std::vector<Color> mColors;
    std::vector<std::vector<int>> mSubMeshes{1};
    Bounds mBounds;
    uint64_t mId;
    uint32_t mVersion = 1;
    bool mClosed = false;
};
